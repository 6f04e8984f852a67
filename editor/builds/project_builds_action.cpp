/*
 * Maps strings of the form "builds:verb" or "builds:verb:argument" onto the builds session or the
 * window's callbacks. The handler strips the prefix, splits verb from argument and runs one
 * branch. True means the verb is known, even when its argument is missing and nothing was done.
 */
#include "editor/builds/project_builds_action.h"

#include <optional>

#include "editor/core/fs/screenshot_saver.h"
#include "editor/services/project_builds_session.h"

namespace tovik::editor {
namespace {

void callIfGiven(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

bool handleProjectBuildsAction(ProjectBuildsSession& session,
                               std::shared_ptr<const editor_ui::EditorLocalizations> localizations,
                               const std::string& action, const ProjectBuildsCallbacks& callbacks) {
  static constexpr std::string_view kPrefix = "builds:";
  if (!action.starts_with(kPrefix)) return false;
  const std::string rest = action.substr(kPrefix.size());
  // Only the first colon splits, so an argument may hold more: "builds:reveal:a:b" gives verb
  // "reveal" and argument "a:b".
  const auto colon = rest.find(':');
  const std::string verb = rest.substr(0, colon);
  const std::optional<std::string> argument =
      colon == std::string::npos ? std::nullopt : std::optional(rest.substr(colon + 1));
  if (verb == "close") {
    callIfGiven(callbacks.onClose);
  } else if (verb == "window") {
    session.toggleWindowSize();
  } else if (verb == "link") {
    callIfGiven(callbacks.onLink);
  } else if (verb == "reload") {
    (void)session.open(localizations);
  } else if (verb == "recheck-domains") {
    (void)session.recheckDomains();
  } else if (verb == "new") {
    session.clearSelectedRevision();
  } else if (verb == "revision") {
    if (argument) session.toggleRevision(*argument);
  } else if (verb == "filter") {
    // A missing argument and an empty one, as in "builds:filter:", both clear the filter.
    session.setFilter(argument && !argument->empty() ? argument : std::nullopt);
  } else if (verb == "configuration") {
    if (argument) session.toggleConfiguration(*argument);
  } else if (verb == "consent") {
    if (!argument) return true;
    // The action carries no target state, so the current consent is looked up and its opposite is
    // passed on; an id that matches no check counts as not consented.
    bool consented = false;
    for (const PrePublishCheck& check : session.checklist().checks())
      if (check.id == *argument && session.isConsented(check)) consented = true;
    session.consent(*argument, !consented);
  } else if (verb == "start") {
    (void)session.start(localizations);
  } else if (verb == "publish-content") {
    (void)session.publishContent(localizations);
  } else if (verb == "add-store-configuration") {
    (void)session.addStoreConfiguration(localizations);
  } else if (verb == "download") {
    if (argument && callbacks.onDownload) callbacks.onDownload(*argument);
  } else if (verb == "reveal") {
    // Without a saved path for the argument nothing is revealed, yet the action counts as handled.
    const std::optional<std::string> path = argument ? session.savedPathOf(*argument) : std::nullopt;
    if (path && callbacks.reveal)
      callbacks.reveal(*path);
    else if (path)
      (void)revealInFileManager(*path);
  } else if (verb == "pay") {
    callIfGiven(callbacks.onPay);
  } else {
    return false;
  }
  return true;
}

}  // namespace tovik::editor
