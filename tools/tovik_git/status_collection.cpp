#include "tools/tovik_git/status_collection.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <thread>

#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/sparse_entries.h"

namespace tovik_git {
namespace {

constexpr unsigned int kMaxStatusThreads = 8;

git_status_options statusOptions(git_status_show_t show, unsigned int extraFlags) {
  git_status_options options = GIT_STATUS_OPTIONS_INIT;
  options.show = show;
  options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS |
                  GIT_STATUS_OPT_RENAMES_HEAD_TO_INDEX | GIT_STATUS_OPT_SORT_CASE_SENSITIVELY | extraFlags;
  return options;
}

StatusRow rowOf(const git_status_entry& entry) {
  const git_diff_delta* delta = entry.index_to_workdir != nullptr ? entry.index_to_workdir : entry.head_to_index;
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
std::vector<StatusRow> statusRows(const OperationContext& context, git_repository* repo, git_status_options options,
                                  const std::vector<std::string>* pathlist) {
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

// The names directly inside `folder` ("" for the top), on the disk and in the index, each with
// the count of index entries under it: a folder deleted from the disk still has its deletions to tell.
std::map<std::string, std::size_t> namesIn(const std::string& workdir, const std::string& folder,
                                           const std::vector<std::string_view>& indexPaths) {
  std::map<std::string, std::size_t> names;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(workdir + folder, error)) {
    std::string name = item.path().filename().string();
    if (name != ".git") names.emplace(folder + name, 0);
  }
  const auto first = std::lower_bound(indexPaths.begin(), indexPaths.end(), std::string_view(folder));
  for (auto at = first; at != indexPaths.end() && at->starts_with(folder); ++at) {
    const std::size_t slash = at->find('/', folder.size());
    ++names[std::string(at->substr(0, slash))];
  }
  return names;
}

// Whether a name is a plain folder that may be shared out by what it holds: not a link, not a
// nested repository.
bool splittable(const std::string& workdir, const std::string& name) {
  std::error_code error;
  const std::filesystem::path path(workdir + name);
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory &&
         !std::filesystem::exists(path / ".git", error);
}

// The names whose statuses are read apart: the top-level names, with a folder that holds more
// than a thread's share of the index split into the names inside it, so that one large folder
// is not one thread's whole work.
std::vector<std::string> shareNames(git_repository* repo, unsigned int threads) {
  git_index* rawIndex = nullptr;
  check(git_repository_index(&rawIndex, repo), "cannot read the index");
  IndexPtr index(rawIndex);
  const size_t count = git_index_entrycount(index.get());
  std::vector<std::string_view> indexPaths;
  indexPaths.reserve(count);
  for (size_t i = 0; i < count; ++i) indexPaths.emplace_back(git_index_get_byindex(index.get(), i)->path);
  std::sort(indexPaths.begin(), indexPaths.end());
  const std::string workdir = git_repository_workdir(repo);
  const std::size_t bound = std::max<std::size_t>(count / threads, 512);
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::size_t>> pending;
  for (auto& entry : namesIn(workdir, "", indexPaths)) pending.push_back(entry);
  while (!pending.empty()) {
    auto [name, weight] = std::move(pending.back());
    pending.pop_back();
    if (weight <= bound || !splittable(workdir, name)) {
      names.push_back(std::move(name));
      continue;
    }
    for (auto& entry : namesIn(workdir, name + "/", indexPaths)) pending.push_back(entry);
  }
  return names;
}

// The working tree against the index, a share of the names on each thread.
std::vector<StatusRow> workdirRows(const OperationContext& context, git_repository* repo, unsigned int extraFlags) {
  const unsigned int cores = std::clamp<unsigned int>(std::thread::hardware_concurrency(), 1, kMaxStatusThreads);
  const std::vector<std::string> names = shareNames(repo, cores);
  if (names.empty()) return {};
  const auto threads = static_cast<unsigned int>(std::min<std::size_t>(names.size(), cores));
  std::vector<std::vector<std::string>> shares(threads);
  for (std::size_t i = 0; i < names.size(); ++i) shares[i % threads].push_back(names[i]);
  const git_status_options options = statusOptions(GIT_STATUS_SHOW_WORKDIR_ONLY, extraFlags);
  std::vector<std::vector<StatusRow>> found(threads);
  std::vector<std::exception_ptr> failures(threads);
  const auto readShare = [&](unsigned int share, git_repository* own) {
    try {
      found[share] = statusRows(context, own, options, &shares[share]);
    } catch (...) {
      failures[share] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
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
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  std::vector<StatusRow> rows;
  for (std::vector<StatusRow>& share : found)
    for (StatusRow& row : share) rows.push_back(std::move(row));
  return rows;
}

// A sparse checkout's entries outside the checked-out set have no working-tree state to tell.
void dropSkippedWorktree(git_repository* repo, std::map<std::string, StatusRow>& byPath) {
  IndexPtr index = repoIndex(repo);
  const unsigned int worktreeFlags = GIT_STATUS_WT_NEW | GIT_STATUS_WT_MODIFIED | GIT_STATUS_WT_DELETED |
                                     GIT_STATUS_WT_TYPECHANGE | GIT_STATUS_WT_RENAMED | GIT_STATUS_WT_UNREADABLE;
  for (const std::string& path : skipWorktreePaths(index.get())) {
    auto found = byPath.find(path);
    if (found == byPath.end()) continue;
    found->second.flags &= ~worktreeFlags;
    if (found->second.flags == GIT_STATUS_CURRENT) byPath.erase(found);
  }
}

}  // namespace

std::vector<StatusRow> collectStatus(const OperationContext& context, git_repository* repo, unsigned int extraFlags) {
  std::map<std::string, StatusRow> byPath;
  for (StatusRow& row : statusRows(context, repo, statusOptions(GIT_STATUS_SHOW_INDEX_ONLY, extraFlags), nullptr))
    byPath.emplace(row.path, std::move(row));
  for (StatusRow& row : workdirRows(context, repo, extraFlags)) {
    auto [at, isNew] = byPath.try_emplace(row.path, row);
    if (isNew) continue;
    at->second.flags |= row.flags;
    if (!at->second.origPath) at->second.origPath = std::move(row.origPath);
  }
  dropSkippedWorktree(repo, byPath);
  std::vector<StatusRow> rows;
  rows.reserve(byPath.size());
  for (auto& [path, row] : byPath) rows.push_back(std::move(row));
  return rows;
}

}  // namespace tovik_git
