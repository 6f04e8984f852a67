/*
 * Registers four hooks on the debug server that report on or drive the preview session the hub
 * holds as current. Each hook keeps a reference to the hub and asks it for the session at every
 * call, so a session that was replaced or closed since the last call is noticed. The state report
 * waits on the session's own future, while the other answers are ready at once.
 */
#include "editor/core/debug/preview_debug_hooks.h"

#include "agent_tools/studio/preview_session.h"
#include "base/json/json.h"
#include "editor/core/debug/debug_control_server.h"

namespace tovik::editor {

void registerPreviewDebugHooks(DebugControlServer& server, const agent_tools::PreviewSessionHub& sessions) {
  server.registerHook("preview.state", [&sessions](const DebugControlServer::Parameters&) {
    agent_tools::PreviewSession* shown = sessions.current();
    if (!shown) return base::makeReadyFuture(std::optional<std::string>("{}"));
    return shown->debugReport().then(
        [](const base::Json& report) { return std::optional<std::string>(report.dump()); });
  });
  server.registerHook("preview.action", [&sessions](const DebugControlServer::Parameters& parameters) {
    agent_tools::PreviewSession* shown = sessions.current();
    const auto action = parameters.find("action");
    // The missing-parameter test must come before the prefix test, which reads the found entry.
    // Searching back from position 0 matches only at the very start, so "x preview:run" is
    // refused.
    if (!shown || action == parameters.end() || action->second.rfind("preview:", 0) != 0)
      return base::makeReadyFuture(std::optional<std::string>("no preview or no preview action"));
    shown->runToolbarAction(action->second);
    return base::makeReadyFuture(std::optional<std::string>("done"));
  });
  // Empty while no site is served.
  server.registerHook("preview.ticket", [&sessions](const DebugControlServer::Parameters&) {
    agent_tools::PreviewSession* shown = sessions.current();
    const std::optional<std::string> address = shown ? shown->oneUseSiteUrl() : std::nullopt;
    return base::makeReadyFuture(std::optional<std::string>(address.value_or("")));
  });
  // Empty while no site is served.
  server.registerHook("preview.token", [&sessions](const DebugControlServer::Parameters&) {
    agent_tools::PreviewSession* shown = sessions.current();
    const std::optional<std::string> token = shown ? shown->siteToken() : std::nullopt;
    return base::makeReadyFuture(std::optional<std::string>(token.value_or("")));
  });
}

}  // namespace tovik::editor
