/*
 * Lends open repositories to requests and takes them back, with the shared state under one mutex.
 * `take` or `fresh` records the path's generation in a lease, `give` files the repository as idle
 * only if that generation still stands, and `drop` raises it so that those out on loan are freed
 * on return. Read-ahead marks are keyed by pointer, so a mark has to go before its repository is
 * freed, or a later repository at the same address would inherit it.
 */
#include "tools/tovik_git/repository_cache.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace tovik_git {

RepositoryCache::~RepositoryCache() {
  for (auto& [path, repo] : idle_) git_repository_free(repo);
}

std::string RepositoryCache::keyOf(const std::string& path) {
  // weakly_canonical also accepts a path whose last parts do not exist; if it fails, the spelling
  // given becomes the key.
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

RepositoryCache::Lease RepositoryCache::take(const std::string& path, Reads reads) {
  Lease lease;
  lease.key = keyOf(path);
  std::lock_guard lock(mutex_);
  lease.generation = generations_[lease.key];
  auto readAhead = idle_.end();
  auto plain = idle_.end();
  std::size_t readAheadCount = 0;
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    if (it->first != lease.key) continue;
    if (readAhead_.count(it->second) == 0) {
      if (plain == idle_.end()) plain = it;
    } else if (readAheadCount++ == 0) {
      readAhead = it;
    }
  }
  // With one read-ahead repository idle and no plain one, `Reads::other` gets an empty lease (1 <
  // 2) while `Reads::index` gets that repository; with two read ahead, `Reads::other` may take
  // one.
  auto chosen = reads == Reads::index ? (readAhead != idle_.end() ? readAhead : plain)
                                      : (plain != idle_.end() || readAheadCount < 2 ? plain : readAhead);
  if (chosen == idle_.end()) return lease;
  lease.repo = chosen->second;
  idle_.erase(chosen);
  return lease;
}

RepositoryCache::Lease RepositoryCache::fresh(const std::string& path) {
  Lease lease;
  lease.key = keyOf(path);
  std::lock_guard lock(mutex_);
  lease.generation = generations_[lease.key];
  return lease;
}

void RepositoryCache::markReadAhead(git_repository* repo) {
  std::lock_guard lock(mutex_);
  readAhead_.insert(repo);
}

std::size_t RepositoryCache::idleReadAhead(const std::string& path) {
  const std::string key = keyOf(path);
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& [idleKey, repo] : idle_)
    if (idleKey == key && readAhead_.count(repo) > 0) ++count;
  return count;
}

void RepositoryCache::forget(git_repository* repo) {
  std::lock_guard lock(mutex_);
  readAhead_.erase(repo);
}

void RepositoryCache::give(const Lease& lease, git_repository* repo) {
  // Freed after the lock is released, so that closing a repository does not hold up other threads.
  git_repository* evicted = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (generations_[lease.key] != lease.generation) {
      evicted = repo;
    } else {
      idle_.emplace_back(lease.key, repo);
    }
    if (idle_.size() > kMaxIdle) {
      // `give` appends at the back, so the front has been idle longest.
      evicted = idle_.front().second;
      idle_.pop_front();
    }
    readAhead_.erase(evicted);
  }
  if (evicted != nullptr) git_repository_free(evicted);
}

void RepositoryCache::drop(const std::string& path) {
  const std::string key = keyOf(path);
  std::vector<git_repository*> closing;
  {
    std::lock_guard lock(mutex_);
    ++generations_[key];
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (it->first == key) {
        closing.push_back(it->second);
        readAhead_.erase(it->second);
        it = idle_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (git_repository* repo : closing) git_repository_free(repo);
}

}  // namespace tovik_git
