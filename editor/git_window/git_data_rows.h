#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "git/models/git_status.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {

class GitSession;
struct GitChangeRow;

// The references of a commit the git window shows, sorted by rank; a remote name beside the
// local branch it tracks on the same commit is left out.
std::vector<std::string> gitOrderedRefs(const std::vector<std::string>& refs, const std::string& current,
                                        const std::string& defaultBranch,
                                        const std::set<std::string>& remotes);
// 0 head, 1 default branch, 2 current branch, 3 other branch, 4 tag, 5 remote.
int gitRefRank(const std::string& ref, const std::string& current, const std::string& defaultBranch,
               const std::set<std::string>& remotes);
const char* gitRefKind(int rank);

// "5.3.2025 09:07" in local time.
std::string gitDisplayDate(std::chrono::sys_seconds time);

// The rows of the git window's lists; every row carries all of its keys.
// One changed file with its diff lines and picture; a live one (of the working tree) offers to
// discard it and to undo its hunks.
std::shared_ptr<language::TovikMap> gitFileRow(const GitSession& session, const GitChangeRow& change,
                                               bool live);
// The first kGitShownChanges changes, more than a person reads in a list: the window's count
// tells the rest.
inline constexpr std::size_t kGitShownChanges = git::kGitListedChanges;
language::TovikListPtr gitChangeRows(const GitSession& session);
language::TovikListPtr gitChangeGroupRows(const GitSession& session);
language::TovikListPtr gitCommitRows(const GitSession& session);
language::TovikListPtr gitBranchRows(const GitSession& session);
language::TovikListPtr gitConflictRows(const GitSession& session);

// A conflict side is shown up to this many characters, then "…".
inline constexpr std::size_t kGitConflictSideLimit = 400;
std::string gitConflictSide(const std::string& text);

}  // namespace tovik::editor
