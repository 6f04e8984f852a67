#include "editor/core/debug/studio_view_finder_hook.h"

#include <optional>
#include <string>

#include "base/json/json.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/debug/debug_view_finder.h"

namespace tovik::editor {

void registerViewFinderHook(DebugControlServer& server, std::function<quillon::Element*()> inWindow) {
  server.registerHook("ui.find", [inWindow = std::move(inWindow)](const DebugControlServer::Parameters& parameters) {
    const auto read = [&](const char* name) -> std::optional<std::string> {
      const auto found = parameters.find(name);
      if (found == parameters.end()) return std::nullopt;
      return found->second;
    };
    // Without the studio on screen (the product window), the whole window is searched.
    quillon::Element* element = inWindow ? inWindow() : nullptr;
    if (!element) element = windowRootElement();
    const std::string answer = element ? debugFindView(*element, read("key"), read("text"))
                                       : base::Json{{"found", false}, {"hidden", 0}}.dump();
    return base::makeReadyFuture(std::optional<std::string>(answer));
  });
}

}  // namespace tovik::editor
