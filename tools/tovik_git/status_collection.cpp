#include "tools/tovik_git/status_collection.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "tools/tovik_git/index_tree_cache.h"
#include "tools/tovik_git/intent_to_add.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/repository_cache.h"
#include "tools/tovik_git/sparse_entries.h"
#include "tools/tovik_git/workdir_scan.h"

namespace tovik_git {
namespace {

constexpr unsigned int kMaxStatusThreads = 8;
// A thread of its own pays for itself from this much work: a path to compare counts one, a
// folder libgit2 reads to reach paths counts kFolderWork.
constexpr std::size_t kWorkPerThread = 256;
constexpr std::size_t kFolderWork = 16;
// A thread on a repository opened for it first reads the whole index, at about this many entries
// for one unit of work.
constexpr std::size_t kIndexEntriesPerWork = 4;

git_status_options statusOptions(git_status_show_t show, unsigned int extraFlags) {
  git_status_options options = GIT_STATUS_OPTIONS_INIT;
  options.show = show;
  options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS |
                  GIT_STATUS_OPT_RENAMES_HEAD_TO_INDEX | GIT_STATUS_OPT_SORT_CASE_SENSITIVELY | extraFlags;
  return options;
}

StatusRow rowOf(const git_status_entry& entry) {
  const git_diff_delta* delta =
      entry.index_to_workdir != nullptr ? entry.index_to_workdir : entry.head_to_index;
  const git_diff_delta* staged = entry.head_to_index;
  StatusRow row;
  row.flags = entry.status;
  const char* path = delta != nullptr ? delta->new_file.path : "";
  if (staged != nullptr && entry.index_to_workdir == nullptr) path = staged->new_file.path;
  row.path = path;
  if ((entry.status & GIT_STATUS_INDEX_RENAMED) && staged != nullptr) row.origPath = staged->old_file.path;
  if ((entry.status & GIT_STATUS_WT_RENAMED) && entry.index_to_workdir != nullptr)
    row.origPath = entry.index_to_workdir->old_file.path;
  return row;
}

// Rows of one status list; `pathlist` (exact paths, each with everything below it) narrows it.
std::vector<StatusRow> statusRows(const OperationContext& context, git_repository* repo,
                                  git_status_options options, const std::vector<std::string>* pathlist) {
  std::vector<char*> paths;
  if (pathlist != nullptr) {
    for (const std::string& path : *pathlist) paths.push_back(const_cast<char*>(path.c_str()));
    options.pathspec = {paths.data(), paths.size()};
    options.flags |= GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH;
  }
  git_status_list* rawList = nullptr;
  check(git_status_list_new(&rawList, repo, &options), "cannot read the status");
  StatusListPtr list(rawList);
  std::vector<StatusRow> rows;
  const size_t count = git_status_list_entrycount(list.get());
  rows.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (i % 256 == 0) context.throwIfCancelled();
    const git_status_entry* entry = git_status_byindex(list.get(), i);
    if (entry->status != GIT_STATUS_CURRENT) rows.push_back(rowOf(*entry));
  }
  return rows;
}

// What libgit2 does for sorted paths: each path, and each folder it reads to reach them.
std::size_t workOf(const std::vector<std::string>& paths) {
  std::size_t folders = 0;
  std::string_view last;
  for (const std::string& path : paths) {
    const std::string_view folder(path.data(), std::min(path.size(), path.rfind('/') + 1));
    if (folder != last) ++folders;
    last = folder;
  }
  return paths.size() + folders * kFolderWork;
}

// How many threads to share `work` out to: as many as pay for themselves on the repositories
// kept open, and those to be opened only when each has work well beyond reading the index.
StatusThreads threadsFor(const OperationContext& context, std::size_t work, std::size_t indexEntries,
                         unsigned int cores) {
  StatusThreads threads;
  threads.wanted = static_cast<unsigned int>(std::clamp<std::size_t>(work / kWorkPerThread, 1, cores));
  const std::size_t kept =
      context.repositories != nullptr && context.repo ? context.repositories->idleReadAhead(*context.repo) : 0;
  const bool opensPay = work / threads.wanted >= indexEntries / kIndexEntriesPerWork;
  threads.used = opensPay ? threads.wanted
                          : static_cast<unsigned int>(std::min<std::size_t>(threads.wanted, 1 + kept));
  return threads;
}

// What the scan settled, told as libgit2 tells it: a resized file is modified, a file the index
// does not hold is new, or ignored (a row only when those are asked for).
std::vector<StatusRow> settledRows(git_repository* repo, const WorkdirFindings& findings,
                                   unsigned int extraFlags) {
  std::vector<StatusRow> rows;
  rows.reserve(findings.modified.size() + findings.untracked.size());
  const auto add = [&rows](const std::string& path, unsigned int flags) {
    StatusRow row;
    row.path = path;
    row.flags = flags;
    rows.push_back(std::move(row));
  };
  for (const std::string& path : findings.modified) add(path, GIT_STATUS_WT_MODIFIED);
  for (const std::string& path : findings.untracked) {
    int ignored = 0;
    check(git_ignore_path_is_ignored(&ignored, repo, path.c_str()), "cannot read the ignore rules");
    if (ignored == 0) add(path, GIT_STATUS_WT_NEW);
    if (ignored != 0 && (extraFlags & GIT_STATUS_OPT_INCLUDE_IGNORED) != 0) add(path, GIT_STATUS_IGNORED);
  }
  return rows;
}

// The working tree against the index: what the scan settled, and the paths it leaves to libgit2,
// on one thread when they are few (each thread reads again the folders on its paths), else shared
// out. `meanwhile` runs while the scan does.
std::vector<StatusRow> workdirRows(const OperationContext& context, git_repository* repo, unsigned int extraFlags,
                                   const std::function<void()>& meanwhile, StatusThreads& chosen) {
  const unsigned int cores =
      std::clamp<unsigned int>(std::thread::hardware_concurrency(), 1, kMaxStatusThreads);
  const git_status_options options = statusOptions(GIT_STATUS_SHOW_WORKDIR_ONLY, extraFlags);
  IndexPtr index = repoIndex(repo);
  check(git_index_read(index.get(), 0), "cannot read the index");
  if (context.repositories != nullptr) context.repositories->markReadAhead(repo);
  const std::optional<WorkdirFindings> findings =
      pathsToAsk(context, git_repository_workdir(repo), index.get(), cores, meanwhile);
  if (!findings) return statusRows(context, repo, options, nullptr);
  std::vector<StatusRow> rows = settledRows(repo, *findings, extraFlags);
  const std::vector<std::string>* paths = &findings->ask;
  if (paths->empty()) return rows;
  chosen = threadsFor(context, workOf(*paths), git_index_entrycount(index.get()), cores);
  const unsigned int threads = chosen.used;
  std::vector<std::vector<std::string>> shares(threads);
  for (std::size_t i = 0; i < paths->size(); ++i) shares[i * threads / paths->size()].push_back((*paths)[i]);
  std::vector<std::vector<StatusRow>> found(threads);
  std::vector<std::exception_ptr> failures(threads);
  const auto readShare = [&](unsigned int share, git_repository* own) {
    try {
      found[share] = statusRows(context, own, options, &shares[share]);
      if (context.repositories != nullptr) context.repositories->markReadAhead(own);
    } catch (...) {
      failures[share] = std::current_exception();
    }
  };
  // Joined however this ends: a thread that cannot start (no memory) fails the request, and the
  // ones started still run on what lives above them.
  std::vector<std::jthread> workers;
  for (unsigned int share = 1; share < threads; ++share) {
    workers.emplace_back([&, share] {
      try {
        RepoPtr own = openRepo(context);
        readShare(share, own.get());
      } catch (...) {
        failures[share] = std::current_exception();
      }
    });
  }
  readShare(0, repo);
  for (std::jthread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  for (std::vector<StatusRow>& share : found)
    for (StatusRow& row : share) rows.push_back(std::move(row));
  return rows;
}

// A sparse checkout's entries outside the checked-out set have no working-tree state to tell.
void dropSkippedWorktree(git_repository* repo, std::map<std::string, StatusRow>& byPath) {
  IndexPtr index = repoIndex(repo);
  const unsigned int worktreeFlags = GIT_STATUS_WT_NEW | GIT_STATUS_WT_MODIFIED | GIT_STATUS_WT_DELETED |
                                     GIT_STATUS_WT_TYPECHANGE | GIT_STATUS_WT_RENAMED |
                                     GIT_STATUS_WT_UNREADABLE;
  for (const std::string& path : skipWorktreePaths(index.get())) {
    auto found = byPath.find(path);
    if (found == byPath.end()) continue;
    found->second.flags &= ~worktreeFlags;
    if (found->second.flags == GIT_STATUS_CURRENT) byPath.erase(found);
  }
}

}  // namespace

std::vector<StatusRow> collectStatus(const OperationContext& context, git_repository* repo,
                                     unsigned int extraFlags, StatusThreads* threads) {
  StatusThreads chosen;
  std::map<std::string, StatusRow> byPath;
  // HEAD against the index, while the scan of the working tree runs; nothing to compare when the
  // index's own cached tree is HEAD's.
  const auto againstHead = [&] {
    if (IndexPtr index = repoIndex(repo); const std::optional<git_oid> tree = cachedIndexTree(index.get()))
      if (headHasTree(repo, *tree)) return;
    for (StatusRow& row :
         statusRows(context, repo, statusOptions(GIT_STATUS_SHOW_INDEX_ONLY, extraFlags), nullptr))
      byPath.emplace(row.path, std::move(row));
  };
  for (StatusRow& row : workdirRows(context, repo, extraFlags, againstHead, chosen)) {
    auto [at, isNew] = byPath.try_emplace(row.path, row);
    if (isNew) continue;
    at->second.flags |= row.flags;
    if (!at->second.origPath) at->second.origPath = std::move(row.origPath);
  }
  dropSkippedWorktree(repo, byPath);
  readIntentToAddAsGitDoes(repo, byPath);
  if (threads != nullptr) *threads = chosen;
  std::vector<StatusRow> rows;
  rows.reserve(byPath.size());
  for (auto& [path, row] : byPath) rows.push_back(std::move(row));
  return rows;
}

}  // namespace tovik_git
