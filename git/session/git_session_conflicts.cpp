// The session's conflicts: one row per conflicted file with both sides, resolved by side or by
// the key proposal, then the integration continued or aborted.
#include <algorithm>
#include <map>

#include "git/protocol/git_error.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"
#include "project/merge/conflict_proposal.h"
#include "project/merge/conflict_region.h"

namespace tovik::editor {
namespace {

constexpr size_t kShownRegions = 3;

base::Future<std::optional<std::string>> sideText(std::shared_ptr<git::GitRepo> repo,
                                                  std::optional<std::string> oid) {
  if (!oid) co_return std::nullopt;
  std::optional<std::string> text;
  try {
    auto read = repo->blobText(*oid);
    text = co_await read;
  } catch (const git::GitError&) {
    text.reset();
  }
  co_return text;
}

std::string swappedKind(const std::string& kind) {
  if (kind == "deletedByUs") return "deletedByThem";
  if (kind == "deletedByThem") return "deletedByUs";
  return kind;
}

}  // namespace

bool GitSession::conflictsResolved() const {
  return !conflictRows_.empty() && std::all_of(conflictRows_.begin(), conflictRows_.end(),
                                               [](const GitConflictRow& row) { return row.resolved; });
}

base::Future<GitConflictRow> GitSession::conflictRow(std::shared_ptr<git::GitRepo> repo,
                                                     git::GitConflictEntry entry) {
  const bool swapped = sidesSwapped();
  auto oursRead = sideText(repo, entry.ours);
  const std::optional<std::string> ours = co_await oursRead;
  auto theirsRead = sideText(repo, entry.theirs);
  const std::optional<std::string> theirs = co_await theirsRead;
  const std::optional<std::string>& mine = swapped ? theirs : ours;
  const std::optional<std::string>& other = swapped ? ours : theirs;
  GitConflictRow row;
  row.path = entry.path;
  const std::string kind = entry.kind();
  row.kind = swapped ? swappedKind(kind) : kind;
  if (kind != "both") {
    row.regions.push_back({mine.value_or(""), other.value_or(""), std::nullopt});
    co_return row;
  }
  try {
    auto merged = repo->mergeFile(entry, "normal");
    const std::string marked = co_await merged;
    for (project::ConflictRegion region : project::parseConflictMarkers(marked)) {
      if (row.regions.size() == kShownRegions) break;
      if (swapped) std::swap(region.ours, region.theirs);
      row.regions.push_back(std::move(region));
    }
  } catch (const git::GitError&) {
    row.regions.clear();
  }
  if (mine && other && project::isKeyMergeable(row.path)) {
    auto baseRead = sideText(repo, entry.ancestor);
    const std::optional<std::string> base = co_await baseRead;
    row.proposal = project::proposeMerge(base, *mine, row.path, *other);
  }
  co_return row;
}

base::Future<void> GitSession::loadConflicts(std::shared_ptr<git::GitRepo> repo) {
  const std::uint64_t generation = ++conflictGen_;
  std::map<std::string, GitConflictRow> known;
  for (const GitConflictRow& row : conflictRows_) known[row.path] = row;
  std::vector<GitConflictRow> rows;
  const std::vector<git::GitConflictEntry> entries = status_.conflicts;
  for (const git::GitConflictEntry& entry : entries) {
    if (auto found = known.find(entry.path); found != known.end()) {
      rows.push_back(found->second);
      continue;
    }
    auto made = conflictRow(repo, entry);
    rows.push_back(co_await made);
    if (generation != conflictGen_) co_return;
  }
  for (const GitConflictRow& row : conflictRows_) {
    const bool listed =
        std::any_of(entries.begin(), entries.end(),
                    [&row](const git::GitConflictEntry& entry) { return entry.path == row.path; });
    if (row.resolved && !listed) rows.push_back(row);
  }
  conflictRows_ = std::move(rows);
  notifyListeners();
}

void GitSession::markRowResolved(const std::string& path) {
  for (GitConflictRow& row : conflictRows_) {
    if (row.path == path) row.resolved = true;
  }
  state_ = GitSessionState::conflicts;
}

base::Future<void> GitSession::resolveMine(std::string path) {
  auto done = resolveWith(std::move(path), true);
  co_await done;
}

base::Future<void> GitSession::resolveTheirs(std::string path) {
  auto done = resolveWith(std::move(path), false);
  co_await done;
}

base::Future<void> GitSession::resolveWith(std::string path, bool mine) {
  auto found = std::find_if(status_.conflicts.begin(), status_.conflicts.end(),
                            [&path](const git::GitConflictEntry& entry) { return entry.path == path; });
  if (!repo_ || found == status_.conflicts.end() || !busyOp_.empty()) co_return;
  const git::GitConflictEntry entry = *found;
  const bool takeOurs = mine != sidesSwapped();
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done =
      run("resolve", [this, repo, entry, takeOurs] { return resolveNow(repo, entry, takeOurs); });
  co_await done;
}

base::Future<void> GitSession::resolveNow(std::shared_ptr<git::GitRepo> repo, git::GitConflictEntry entry,
                                          bool takeOurs) {
  if (entry.kind() == "both") {
    auto merged = repo->mergeFile(entry, takeOurs ? "ours" : "theirs");
    const std::string text = co_await merged;
    auto marked = repo->markResolved(entry.path, text, false);
    co_await marked;
  } else {
    const std::optional<std::string> side = takeOurs ? entry.ours : entry.theirs;
    std::optional<std::string> text;
    if (side) {
      auto read = repo->blobText(*side);
      text = (co_await read).value_or("");
    }
    auto marked = repo->markResolved(entry.path, text, !side.has_value());
    co_await marked;
  }
  markRowResolved(entry.path);
}

base::Future<void> GitSession::applyProposal(std::string path) {
  auto found = std::find_if(conflictRows_.begin(), conflictRows_.end(),
                            [&path](const GitConflictRow& row) { return row.path == path; });
  if (!repo_ || found == conflictRows_.end() || !found->proposal || !found->proposal->isComplete() ||
      !busyOp_.empty())
    co_return;
  const std::string text = found->proposal->mergedText;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done =
      run("resolve", [this, repo, path, text] { return applyProposalNow(repo, path, text); });
  co_await done;
}

base::Future<void> GitSession::applyProposalNow(std::shared_ptr<git::GitRepo> repo, std::string path,
                                                std::string text) {
  auto marked = repo->markResolved(path, text, false);
  co_await marked;
  markRowResolved(path);
}

base::Future<void> GitSession::continueIntegration() {
  if (!repo_ || !conflictsResolved() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done = run("continue", [this, repo] { return continueNow(repo); });
  co_await done;
}

base::Future<void> GitSession::continueNow(std::shared_ptr<git::GitRepo> repo) {
  auto continued = repo->continueOperation();
  const git::GitMergeOutcome outcome = co_await continued;
  conflictRows_.clear();
  if (outcome.isConflict()) {
    state_ = GitSessionState::conflicts;
    co_return;
  }
  // A landing that stopped goes on from the stage after the one that stopped.
  if (conflictSource_ == "finish" && !finishBranch_.empty()) {
    auto resumed = finishResume();
    co_await resumed;
    co_return;
  }
  conflictSource_.clear();
  outcome_ = GitOutcome::pulled;
  outcomeLabel_ = std::to_string(outcome.changedPaths.size());
}

base::Future<void> GitSession::abortIntegration() {
  if (!repo_ || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done = run("abort", [this, repo] { return abortNow(repo); });
  co_await done;
}

base::Future<void> GitSession::abortNow(std::shared_ptr<git::GitRepo> repo) {
  auto aborted = repo->abortOperation();
  co_await aborted;
  conflictSource_.clear();
  finishBranch_.clear();
  finishStage_.clear();
  serverBranchToDelete_.clear();
  conflictRows_.clear();
  state_ = GitSessionState::ready;
}

}  // namespace tovik::editor
