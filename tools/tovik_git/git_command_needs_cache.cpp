/*
 * Remembers the needs of recently used repositories and reuses them while the stat data of their
 * input files stays the same. needsOf finds the entry under the mutex, compares stamps outside it,
 * and on a difference reads anew and puts the result at the front of the list. The file work runs
 * unlocked, so two threads may read the same repository at once, and the later one replaces the
 * entry.
 */
#include "tools/tovik_git/git_command_needs_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "tools/tovik_git/operation_context.h"

namespace tovik_git {
namespace {

std::string stateOf(const std::string& path) {
  struct stat info {};
  // A fixed word for absence makes a file that appears or vanishes count as a change.
  if (stat(path.c_str(), &info) != 0) return "missing";
  // The change time moves with a chmod too: a hook made executable is a change.
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_mode) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
         std::to_string(info.st_ctim.tv_nsec);
}

// The working tree is part of the key because attribute files are looked up under it; a bare
// repository leaves that part empty.
std::string keyOf(git_repository* repo) {
  const char* workdir = git_repository_workdir(repo);
  return std::string(git_repository_path(repo)) + "\n" + (workdir == nullptr ? "" : workdir);
}

}  // namespace

std::vector<GitCommandNeedsCache::Stamp> GitCommandNeedsCache::stampsOf(const std::vector<std::string>& paths) {
  std::vector<Stamp> stamps;
  stamps.reserve(paths.size());
  for (const std::string& path : paths) stamps.push_back({path, stateOf(path)});
  return stamps;
}

bool GitCommandNeedsCache::unchanged(const std::vector<Stamp>& stamps) {
  return std::all_of(stamps.begin(), stamps.end(), [](const Stamp& stamp) { return stateOf(stamp.path) == stamp.state; });
}

GitCommandNeeds GitCommandNeedsCache::needsOf(git_repository* repo) {
  const std::string key = keyOf(repo);
  std::optional<Kept> known;
  {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(kept_.begin(), kept_.end(), [&key](const Kept& kept) { return kept.key == key; });
    if (found != kept_.end()) {
      // splice moves the node and keeps the iterator valid, so found can still be read. The front
      // is the latest used, and eviction takes the back.
      kept_.splice(kept_.begin(), kept_, found);
      // Copied, as another thread may remove the entry once the lock is released.
      known = *found;
    }
  }
  if (known && unchanged(known->stamps)) return known->needs;
  // Stamped before reading: a file that changes while it is read is read again next time.
  Kept fresh{key, stampsOf(gitCommandNeedInputs(repo)), {}};
  fresh.needs = readGitCommandNeeds(repo);
  GitCommandNeeds needs = fresh.needs;
  std::lock_guard lock(mutex_);
  // Drops the outdated entry, or one another thread stored meanwhile, so a key appears once.
  kept_.remove_if([&key](const Kept& kept) { return kept.key == key; });
  kept_.push_front(std::move(fresh));
  if (kept_.size() > kMaxRepositories) kept_.pop_back();
  return needs;
}

GitCommandNeeds gitCommandNeeds(const OperationContext& context, git_repository* repo) {
  if (context.needs == nullptr) return readGitCommandNeeds(repo);
  return context.needs->needsOf(repo);
}

}  // namespace tovik_git
