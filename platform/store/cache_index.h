#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "base/loop/blocking_workers.h"
#include "platform/store/cache_entry.h"

namespace tovik::platform {

// Artifact key → entry, in the order keys were first added.
using CacheEntries = std::vector<std::pair<std::string, CacheEntry>>;

// The shared record of what a cache root holds. Every change is made in memory at once and then
// to the index file under an exclusive lock on "<index>.lock", starting from the file's current
// content, so that stores of every process on the machine keep each other's changes. The lock is
// waited for on a short-lived thread, never on the loop. A change whose write fails is written
// again with the next change.
// survives-wait(this): its store's member; the store's calls wait for its changes, and the store outlives
// them.
class CacheIndex {
 public:
  // Called on the writing thread with the complete temporary file, before it replaces the index.
  using BeforeRename = std::function<void(const std::string& temporaryPath)>;

  explicit CacheIndex(std::string path, BeforeRename beforeRename = {});
  ~CacheIndex();

  const std::string& path() const { return path_; }
  const CacheEntries& entries() const { return entries_; }

  base::Future<void> load();
  // Drops the entries whose file is gone; writes the file only when it dropped one.
  base::Future<void> reconcile(std::function<base::Future<bool>(const std::string& file)> exists);
  std::optional<CacheEntry> get(const std::string& key) const;
  base::Future<void> put(const std::string& key, CacheEntry entry);
  base::Future<void> remove(const std::string& key);
  // Counts one use; a key not in memory changes nothing.
  base::Future<void> touch(const std::string& key);

  // The entries of an index file; a missing or damaged file gives none.
  static CacheEntries readDisk(const std::string& path);

 private:
  using Change = std::function<void(CacheEntries&)>;
  base::Future<void> mutate_(Change change);
  base::Future<void> mutateAfter_(std::optional<base::Future<void>> previous);

  std::string path_;
  BeforeRename beforeRename_;
  CacheEntries entries_;
  // Changes of this index reach the file in the order they were made.
  std::optional<base::Future<void>> lastChange_;
  // Changes made in memory that no write has carried to the file yet, oldest first.
  std::vector<Change> unwritten_;
  base::BlockingWorkers workers_;
};

}  // namespace tovik::platform
