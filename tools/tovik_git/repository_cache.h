#pragma once

// Repositories kept open between requests: libgit2 keeps what it has read (parsed objects, the
// index, the packed refs) and reads again only the files that changed since, so a second status
// or log of the same repository does not start from nothing. A kept repository serves one
// request at a time; whatever a request may have changed through one is not kept, and the ones
// idle for its path are dropped when it ends.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <utility>

#include "tools/tovik_git/git_handles.h"

namespace tovik_git {

class RepositoryCache {
 public:
  // Enough for a status read on several threads, each on a repository of its own.
  static constexpr std::size_t kMaxIdle = 16;

  RepositoryCache() = default;
  ~RepositoryCache();
  RepositoryCache(const RepositoryCache&) = delete;
  RepositoryCache& operator=(const RepositoryCache&) = delete;

  struct Lease {
    // None when no repository of the path is idle.
    git_repository* repo = nullptr;
    std::string key;
    std::uint64_t generation = 0;
  };
  // Whether a request reads the index and ignore rules a repository may have read ahead.
  enum class Reads { index, other };
  // An idle repository of the path, and what to hand back with it. One that reads the index
  // takes one read ahead first; any other leaves the last one read ahead to such a request (the
  // history and the branches asked beside a project's first status would otherwise take the
  // opening's, and the status would read the index again).
  Lease take(const std::string& path, Reads reads);
  // What to hand back with a repository of the path opened anew, not taken from the cache.
  Lease fresh(const std::string& path);
  // Marks a repository lent out as one whose index and ignore rules have been read.
  void markReadAhead(git_repository* repo);
  // How many repositories of the path are idle now with their index read.
  std::size_t idleReadAhead(const std::string& path);
  // Forgets a repository lent out that its borrower closes.
  void forget(git_repository* repo);
  // Kept for the next request of the path, unless the path was dropped since it was lent (the
  // oldest idle one goes past the bound).
  void give(const Lease& lease, git_repository* repo);
  // Closes the idle repositories of the path; those lent out now are closed when handed back.
  void drop(const std::string& path);

 private:
  // The same repository however its path is spelled.
  static std::string keyOf(const std::string& path);

  std::mutex mutex_;
  std::list<std::pair<std::string, git_repository*>> idle_;
  std::map<std::string, std::uint64_t> generations_;
  std::set<git_repository*> readAhead_;
};

}  // namespace tovik_git
