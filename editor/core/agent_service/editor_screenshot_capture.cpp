/*
 * Takes a picture of the studio window between a freeze and an unfreeze of the current preview,
 * holding back a capture error until the unfreeze is done.
 */
#include "editor/core/agent_service/editor_screenshot_capture.h"

#include <exception>

#include "agent_tools/studio/preview_session.h"

namespace tovik::editor {

base::Future<std::optional<std::vector<std::uint8_t>>> captureEditorScreenshot(
    const agent_tools::PreviewSessionHub& previews, PngCapture captureWindow,
    std::optional<double> pixelRatio) {
  // survives-wait(previews): the studio's preview hub, kept for the studio's whole run
  if (agent_tools::PreviewSession* shown = previews.current()) {
    base::Future<void> frozen = shown->freeze();
    co_await frozen;
  }
  std::optional<std::vector<std::uint8_t>> bytes;
  std::exception_ptr failure;
  try {
    base::Future<std::optional<std::vector<std::uint8_t>>> captured = captureWindow(pixelRatio.value_or(2.0));
    bytes = co_await captured;
  } catch (...) {
    failure = std::current_exception();
  }
  // The session is looked up again because the current preview may have changed or gone during the
  // waits, and the earlier pointer must not be used after them.
  if (agent_tools::PreviewSession* shown = previews.current()) shown->unfreeze();
  if (failure) std::rethrow_exception(failure);
  co_return bytes;
}

}  // namespace tovik::editor
