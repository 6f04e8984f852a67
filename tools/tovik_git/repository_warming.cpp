#include "tools/tovik_git/repository_warming.h"

#include <thread>
#include <vector>

#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/repository_cache.h"

namespace tovik_git {

void readAheadForStatus(git_repository* repo) {
  if (git_repository_is_bare(repo)) return;
  git_index* index = nullptr;
  if (git_repository_index(&index, repo) == 0) {
    git_index_read(index, 0);
    git_index_free(index);
  }
  int ignored = 0;
  git_ignore_path_is_ignored(&ignored, repo, "x");
  git_error_clear();
}

void warmRepositories(const OperationContext& context, std::size_t wanted) {
  RepositoryCache* cache = context.repositories;
  if (cache == nullptr || !context.repo) return;
  const std::string path = *context.repo;
  const std::size_t idle = cache->idleReadAhead(path);
  if (idle >= wanted) return;
  // Joined however this ends, also when a thread cannot start.
  std::vector<std::jthread> warming;
  for (std::size_t i = idle; i < wanted; ++i) {
    warming.emplace_back([cache, path] {
      try {
        const RepositoryCache::Lease lease = cache->fresh(path);
        RepoPtr repo = openRepoAt(path);
        readAheadForStatus(repo.get());
        cache->markReadAhead(repo.get());
        cache->give(lease, repo.release());
      } catch (const std::exception&) {
        // A repository that cannot be opened now is opened by the request that needs it.
      }
    });
  }
  for (std::jthread& thread : warming) thread.join();
}

}  // namespace tovik_git
