#include "editor/services/git/git_state_report.h"

#include <algorithm>

#include "base/json/json.h"
#include "editor/services/git/git_session.h"

namespace tovik::editor {

std::string withGitState(const std::string& report, const GitSession& session) {
  std::optional<base::Json> parsed = base::tryParseJson(report);
  if (!parsed || !parsed->is_object()) return report;
  base::Json git = base::Json::object();
  git["window"] = session.windowShown();
  git["available"] = session.available();
  git["state"] = gitSessionStateName(session.state());
  git["branch"] = session.status().branch ? base::Json(*session.status().branch) : base::Json(nullptr);
  git["busy"] = session.busyOp();
  base::Json changes = base::Json::array();
  for (const GitChangeRow& change : session.changes()) changes.push_back(change.path);
  git["changes"] = changes;
  git["commits"] = session.graph().size();
  git["branches"] = session.branches();
  // The current branch's commit: the row that carries the branch's name.
  git["head"] = nullptr;
  for (const git::GitGraphRow& row : session.graph()) {
    const auto& refs = row.commit.refs;
    if (session.status().branch &&
        std::find(refs.begin(), refs.end(), *session.status().branch) != refs.end()) {
      git["head"] = row.commit.summary;
      break;
    }
  }
  git["error"] = session.error() ? base::Json(*session.error()) : base::Json(nullptr);
  (*parsed)["git"] = git;
  return base::writeCompactJson(*parsed);
}

}  // namespace tovik::editor
