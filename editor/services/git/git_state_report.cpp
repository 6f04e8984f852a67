/*
 * Flattens a git session into one JSON object and stores it in the report under "git". It only
 * reads: each value comes from the session's accessors at the moment of the call, so the report is
 * a snapshot and does not follow later changes. Optional values such as the branch, the upstream
 * and the last error become null when absent, while plain strings are passed on even when empty.
 */
#include "editor/services/git/git_state_report.h"

#include <algorithm>

#include "base/json/json.h"
#include "git/session/git_session.h"

namespace tovik::editor {

void addGitState(base::Json& report, const GitSession& session) {
  base::Json git = base::Json::object();
  git["window"] = session.windowShown();
  git["available"] = session.available();
  git["state"] = gitSessionStateName(session.state());
  git["branch"] = session.status().branch ? base::Json(*session.status().branch) : base::Json(nullptr);
  git["busy"] = session.busyOp();
  base::Json changes = base::Json::array();
  for (const GitChangeRow& change : session.changes()) changes.push_back(change.path);
  git["changes"] = changes;
  git["changeCount"] = session.changeCount();
  git["commits"] = session.graph().size();
  git["branches"] = session.branches();
  // The current branch's commit: the row that carries the branch's name.
  git["head"] = nullptr;
  // The search stops at the first row that carries the name. Without a current branch, or when no
  // row of the graph carries it, the head stays null.
  for (const git::GitGraphRow& row : session.graph()) {
    const auto& refs = row.commit.refs;
    if (session.status().branch &&
        std::find(refs.begin(), refs.end(), *session.status().branch) != refs.end()) {
      git["head"] = row.commit.summary;
      break;
    }
  }
  git["error"] = session.error() ? base::Json(*session.error()) : base::Json(nullptr);
  // The settings whose commands wait for the person's trust.
  base::Json untrusted = base::Json::array();
  for (const git::GitRepoCommand& command : session.untrustedCommands()) untrusted.push_back(command.setting);
  git["untrusted"] = untrusted;
  git["view"] = session.view();
  git["remote"] = session.remote().url;
  git["remoteHasToken"] = session.remote().hasCredential;
  git["upstream"] = session.status().upstream ? base::Json(*session.status().upstream) : base::Json(nullptr);
  git["ahead"] = session.status().ahead;
  git["behind"] = session.status().behind;
  git["connectTest"] = session.connectDraft().testResult;
  git["connectStep"] = session.connectDraft().step;
  base::Json conflicts = base::Json::array();
  for (const GitConflictRow& row : session.conflictRows()) {
    // An unfinished proposal reads as false, the same as no proposal at all.
    conflicts.push_back({{"path", row.path},
                         {"kind", row.kind},
                         {"resolved", row.resolved},
                         {"proposal", row.proposal && row.proposal->isComplete()}});
  }
  git["conflicts"] = conflicts;
  git["conflictSource"] = session.conflictSource();
  git["pending"] =
      session.pending() ? base::Json(gitPendingKindName(session.pending()->kind)) : base::Json(nullptr);
  git["shownBranch"] = session.shownBranch();
  git["message"] = session.message();
  git["generating"] = session.generating();
  git["messageNote"] = session.messageNote();
  // The pictures of the files on show: the changes, or the selected commit's files.
  const std::vector<GitChangeRow>& onShow =
      session.selected() == "changes" ? session.changes() : session.selectedFiles();
  base::Json pictures = base::Json::object();
  for (const GitChangeRow& change : onShow) {
    // A file without a picture state gets no entry, so a reader must expect keys to be missing
    // here.
    const std::string state = session.pictureStateOf(change.path);
    if (state.empty()) continue;
    // The result may be null although the state is not empty. The ratio is then 0.0 and the three
    // flags are false, so a ratio of 0.0 alone does not prove that the pictures are equal.
    const SnapshotDiffResult* result = session.pictureOf(change.path);
    // The flags ask for the bytes themselves, not just for a key in the result; the report says
    // whether a picture can be had without carrying its data.
    pictures[change.path] = {{"state", state},
                             {"ratio", result ? result->ratio : 0.0},
                             {"before", result ? session.snapshotBytes(result->before).has_value() : false},
                             {"after", result ? session.snapshotBytes(result->after).has_value() : false},
                             {"diff", result ? session.snapshotBytes(result->diff).has_value() : false}};
  }
  git["pictures"] = pictures;
  const std::optional<project::ProjectGit> section = session.gitSection();
  git["policy"] = section ? section->policy.toJson() : base::Json(nullptr);
  git["defaultBranch"] = session.defaultBranch();
  git["connectReason"] = session.connectReason();
  git["authorKnown"] = session.author().known;
  git["outcome"] = session.outcome() ? base::Json(gitOutcomeName(*session.outcome())) : base::Json(nullptr);
  // The repositories inside the project a commit left out, as `git add -A` leaves them.
  const std::string leftOut = session.leftOutNames();
  // A left-out repository named "vendor" gives "left out vendor"; with no names the note is empty,
  // without the prefix.
  git["outcomeNote"] = leftOut.empty() ? "" : "left out " + leftOut;
  git["selected"] = session.selected();
  // Filled whatever is selected, unlike the pictures and lines, which follow the files on show.
  base::Json selectedFiles = base::Json::array();
  for (const GitChangeRow& file : session.selectedFiles()) selectedFiles.push_back(file.path);
  git["selectedFiles"] = selectedFiles;
  // What each file on show displays of its text: "ready", "reading", "unavailable", or "" folded.
  base::Json lines = base::Json::object();
  // Unlike the pictures, every file on show gets an entry, the folded ones with an empty string.
  for (const GitChangeRow& change : onShow) lines[change.path] = session.lineStateOf(change.path);
  git["lines"] = lines;
  // Assigned last and as a whole, so a "git" part already in the report is replaced, not merged.
  report["git"] = std::move(git);
}

}  // namespace tovik::editor
