/*
 * Splits an action text into a verb and an optional argument, then runs the matching session call;
 * the result says whether the text was recognised, not whether the operation succeeded.
 */
#include "editor/version_history/version_history_action.h"

#include "editor/services/version_history_session.h"

namespace tovik::editor {

bool handleVersionHistoryAction(VersionHistorySession& session, const std::string& action,
                                const std::function<void()>& onClose) {
  constexpr std::string_view kArea = "history:";
  if (action.compare(0, kArea.size(), kArea) != 0) return false;
  const std::string rest = action.substr(kArea.size());
  // Only the first colon splits, so "history:restore:a:b" gives the verb "restore" and the
  // argument "a:b".
  const std::size_t colon = rest.find(':');
  const std::string verb = rest.substr(0, colon);
  const std::optional<std::string> argument =
      colon == std::string::npos ? std::nullopt : std::optional<std::string>(rest.substr(colon + 1));
  if (verb == "close") {
    if (onClose) onClose();
  } else if (verb == "window") {
    session.toggleWindowSize();
  } else if (verb == "reload") {
    (void)session.open();
  } else if (verb == "restore") {
    // A restore without an argument does nothing, yet still counts as handled.
    if (argument) session.askRestore(*argument);
  } else if (verb == "confirm") {
    (void)session.confirmRestore();
  } else if (verb == "cancel") {
    session.cancelRestore();
  } else if (verb == "dismiss") {
    session.dismissOutcome();
  } else {
    return false;
  }
  return true;
}

}  // namespace tovik::editor
