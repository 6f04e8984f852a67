#include "editor/core/agent_service/editor_screenshot_capture.h"

#include <exception>

#include "editor/core/agent_service/embedded_mcp_service.h"

namespace tovik::editor {

base::Future<std::optional<std::vector<std::uint8_t>>> captureEditorScreenshot(
    EmbeddedMcpService& service, PngCapture captureWindow, std::optional<double> pixelRatio) {
  base::Future<void> frozen = service.freezePreview();
  co_await frozen;
  std::optional<std::vector<std::uint8_t>> bytes;
  std::exception_ptr failure;
  try {
    base::Future<std::optional<std::vector<std::uint8_t>>> captured = captureWindow(pixelRatio.value_or(2.0));
    bytes = co_await captured;
  } catch (...) {
    failure = std::current_exception();
  }
  base::Future<void> released = service.unfreezePreview();
  co_await released;
  if (failure) std::rethrow_exception(failure);
  co_return bytes;
}

}  // namespace tovik::editor
