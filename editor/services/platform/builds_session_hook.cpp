/*
 * Drives the builds session by text commands and answers with its state as compact JSON. A command
 * is tried first as an immediate change to the session, then as an operation that is waited for,
 * and the report is made only after that. Without a command the answer is just the report; an
 * unknown command gets a plain sentence instead of JSON.
 */
#include "editor/services/platform/builds_session_hook.h"

#include "base/json/json.h"
#include "editor/services/project_builds_session.h"

namespace tovik::editor {
namespace {

using base::Json;

// An action that needs no waiting, or none when `action` is none of them.
std::optional<bool> actAtOnce(ProjectBuildsSession& session, const std::string& action) {
  // Gives what follows the head when the action starts with it: "toggle:abc" gives "abc". A bare
  // "toggle:" still matches, with an empty name.
  const auto after = [&](const std::string& head) -> std::optional<std::string> {
    if (action.rfind(head, 0) != 0) return std::nullopt;
    return action.substr(head.size());
  };
  if (const auto name = after("toggle:")) {
    session.toggleConfiguration(*name);
  } else if (const auto revision = after("revision:")) {
    session.toggleRevision(*revision);
  } else if (const auto id = after("consent:")) {
    session.consent(*id, true);
  } else if (const auto withdrawn = after("withdraw:")) {
    session.consent(*withdrawn, false);
  } else {
    // None, rather than false, tells the caller to go on to the actions that need waiting.
    return std::nullopt;
  }
  return true;
}

base::Future<bool> act(ProjectBuildsSession& session,
                       std::shared_ptr<const editor_ui::EditorLocalizations> localizations,
                       std::string action) {
  if (actAtOnce(session, action)) co_return true;
  base::Future<void> acted = base::makeReadyFuture();
  if (action == "open")
    acted = session.open(localizations);
  else if (action == "start")
    acted = session.start(localizations);
  else if (action == "publish-content")
    acted = session.publishContent(localizations);
  else if (action == "add-store-configuration")
    acted = session.addStoreConfiguration(localizations);
  else if (action == "recheck-domains")
    acted = session.recheckDomains();
  else
    co_return false;
  // A failure of the operation passes through to the caller. True means only that the action was
  // known; how it went is for the session's state to show.
  co_await acted;
  co_return true;
}

// An empty checklist is reported as an empty array, and absent texts as null, so every key is
// present in each report.
Json reportOf(const ProjectBuildsSession& session) {
  Json checks = Json::array();
  for (const PrePublishCheck& check : session.checklist().checks())
    checks.push_back({{"id", check.id},
                      {"title", check.title},
                      {"detail", check.detail},
                      {"consented", session.isConsented(check)}});
  const auto optional = [](const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
  };
  return {{"chosen", session.chosen()},
          {"readiness", session.readinessName()},
          {"checks", checks},
          {"canPublish", session.canPublish()},
          {"actionError", optional(session.actionError())},
          {"selectedRevision", optional(session.selectedRevision())},
          {"storeConfigurationAdded", optional(session.storeConfigurationAdded())},
          {"checking", session.checking()},
          {"maximized", session.maximized()},
          {"linked", session.isLinked()}};
}

}  // namespace

base::Future<std::string> runBuildsSessionHook(
    ProjectBuildsSession& session, std::shared_ptr<const editor_ui::EditorLocalizations> localizations,
    std::optional<std::string> action) {
  // survives-wait(session): the editor plug-in's one builds session, made once and kept for its run
  if (action) {
    // The action is copied into the coroutine, so the original is still there for the message
    // below.
    base::Future<bool> acted = act(session, localizations, *action);
    if (!co_await acted) co_return "not a builds window action: " + *action;
  }
  co_return base::writeCompactJson(reportOf(session));
}

}  // namespace tovik::editor
