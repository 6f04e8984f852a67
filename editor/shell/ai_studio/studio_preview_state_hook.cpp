/*
 * Registers three debug hooks that look at or drive the preview panel on screen. Each handler
 * keeps a weak link and locks it per call, so the hooks don't keep the preview's link alive and
 * still answer, with a fixed text, once the panel is gone.
 */
#include "editor/shell/ai_studio/studio_preview_state_hook.h"

#include "base/json/json.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/widgets/preview_panel/preview_panel_widget_state.h"

namespace tovik::editor {

void registerPreviewStateHook(DebugControlServer& server, std::weak_ptr<StudioPreviewLink> link) {
  server.registerHook("preview.state", [link](const DebugControlServer::Parameters&) {
    const std::shared_ptr<StudioPreviewLink> shown = link.lock();
    if (!shown || !shown->panel) return base::makeReadyFuture(std::optional<std::string>("{}"));
    return shown->panel->debugReport().then(
        [](const base::Json& report) { return std::optional<std::string>(report.dump()); });
  });
  // A "preview:" action as the toolbar sends it ("preview:source:web", "preview:window").
  server.registerHook("preview.action", [link](const DebugControlServer::Parameters& parameters) {
    const std::shared_ptr<StudioPreviewLink> shown = link.lock();
    const auto action = parameters.find("action");
    // rfind at position 0 tests the prefix: "preview:window" gives 0 and passes, "window" gives
    // npos and is refused. The end() test has to come before action->second is read.
    if (!shown || !shown->panel || action == parameters.end() || action->second.rfind("preview:", 0) != 0)
      return base::makeReadyFuture(std::optional<std::string>("no preview or no preview action"));
    shown->panel->onPreviewToolbarAction(action->second);
    // Says that the action was handed to the panel; no result of it is awaited.
    return base::makeReadyFuture(std::optional<std::string>("done"));
  });
  // A one-use address of the website preview's page, as "Open in browser" gets one; empty while
  // no site is served.
  server.registerHook("preview.ticket", [link](const DebugControlServer::Parameters&) {
    const std::shared_ptr<StudioPreviewLink> shown = link.lock();
    const std::optional<std::string> address =
        shown && shown->panel ? shown->panel->webTargetOneUseUrl() : std::nullopt;
    return base::makeReadyFuture(std::optional<std::string>(address.value_or("")));
  });
}

}  // namespace tovik::editor
