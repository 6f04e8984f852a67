/*
 * Keeps an ordered list of cache entries in memory and carries its changes to a JSON file that
 * several processes may share. A change alters the memory first and is then queued as a function;
 * a worker thread replays the queued functions over the file's current content, under a file lock,
 * and replaces the file by rename. Writes are chained through lastChange_, so one runs at a time,
 * and a function leaves unwritten_ only after its write succeeded.
 */
#include "platform/store/cache_index.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::platform {
namespace {

CacheEntries::iterator findCacheEntry(CacheEntries& entries, const std::string& key) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& pair) { return pair.first == key; });
}

void setCacheEntry(CacheEntries& entries, const std::string& key, CacheEntry entry) {
  const auto found = findCacheEntry(entries, key);
  // Replacing in place keeps the key's position, which preserves the first-added order.
  if (found != entries.end()) {
    found->second = std::move(entry);
  } else {
    entries.emplace_back(key, std::move(entry));
  }
}

void eraseCacheEntry(CacheEntries& entries, const std::string& key) {
  const auto found = findCacheEntry(entries, key);
  if (found != entries.end()) entries.erase(found);
}

// The exclusive lock on the index's lock file, held while it lives.
class IndexLock {
 public:
  explicit IndexLock(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw base::FileError("open", path, errno);
    // A signal can interrupt the wait, which then starts again. On a real failure errno is saved
    // before close can change it, and the descriptor is closed here because a destructor does not
    // run when its constructor throws.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd_);
      throw base::FileError("lock", path, error);
    }
  }
  ~IndexLock() {
    (void)::flock(fd_, LOCK_UN);  // a failing unlock is ignored: closing releases it too
    ::close(fd_);
  }
  IndexLock(const IndexLock&) = delete;
  IndexLock& operator=(const IndexLock&) = delete;

 private:
  std::string path_;
  int fd_ = -1;
};

void writeAll(int fd, const std::string& text, const std::string& path) {
  std::size_t done = 0;
  while (done < text.size()) {
    // One call may take only part of the text, so the loop goes on after the bytes already taken.
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw base::FileError("write", path, errno);
    }
    done += static_cast<std::size_t>(count);
  }
}

std::string indexDocument(const CacheEntries& entries) {
  base::Json artifacts = base::Json::object();
  for (const auto& [key, entry] : entries) artifacts[key] = entry.toJson();
  base::Json document = base::Json::object();
  document["schema"] = 1;
  document["artifacts"] = std::move(artifacts);
  return document.dump(2) + "\n";
}

// Read, change and write the index file under its lock; the lock is released whatever fails.
void changeIndexFile(const std::string& path, const std::function<void(CacheEntries&)>& change,
                     const CacheIndex::BeforeRename& beforeRename) {
  base::makeDirectories(base::parentPath(path));
  // The lock sits on a separate file because the rename replaces the index: a lock on the index
  // would stay with the old file while another process locked the new one. The folder is made
  // first, since the lock file is created in it.
  IndexLock lock(path + ".lock");
  CacheEntries entries = CacheIndex::readDisk(path);
  change(entries);
  const std::string temporary = path + ".tmp";
  // The lock also guards this fixed temporary name, and O_TRUNC drops what a failed attempt left
  // in it.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw base::FileError("open", temporary, errno);
  try {
    writeAll(fd, indexDocument(entries), temporary);
    // Synced before the rename, so that a crash does not leave the index name on content that
    // never reached the disk.
    if (::fsync(fd) != 0) throw base::FileError("sync", temporary, errno);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw base::FileError("close", temporary, errno);
  if (beforeRename) beforeRename(temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) throw base::FileError("rename", temporary, errno);
}

}  // namespace

CacheIndex::CacheIndex(std::string path, BeforeRename beforeRename)
    : path_(std::move(path)), beforeRename_(std::move(beforeRename)) {}

CacheIndex::~CacheIndex() = default;

CacheEntries CacheIndex::readDisk(const std::string& path) {
  CacheEntries entries;
  // Any exception, including the one CacheEntry::fromJson throws for a bad "sha256", gives an
  // empty list; an element that merely yields no entry is skipped alone.
  try {
    if (!base::pathExists(path)) return entries;
    const base::Json document = base::parseJson(base::readFile(path));
    if (!document.is_object()) return {};
    const auto artifacts = document.find("artifacts");
    if (artifacts == document.end() || !artifacts->is_object()) return {};
    for (auto it = artifacts->begin(); it != artifacts->end(); ++it) {
      if (auto entry = CacheEntry::fromJson(it.value())) setCacheEntry(entries, it.key(), std::move(*entry));
    }
  } catch (...) {
    return {};
  }
  return entries;
}

base::Future<void> CacheIndex::load() {
  // Memory is empty during the read and is replaced when it ends, so a load has to finish before
  // changes are made. The worker fills the local variable by reference, which lives in the
  // coroutine while it waits.
  entries_.clear();
  CacheEntries read;
  const std::string path = path_;
  base::Future<void> reading = workers_.run<void>([&read, path] { read = readDisk(path); });
  co_await reading;
  entries_ = std::move(read);
}

base::Future<void> CacheIndex::reconcile(std::function<base::Future<bool>(const std::string& file)> exists) {
  std::vector<std::string> gone;
  // A copy is walked because entries_ may change during each wait, which could invalidate
  // iterators into it.
  const CacheEntries snapshot = entries_;
  for (const auto& [key, entry] : snapshot) {
    base::Future<bool> present = exists(entry.file);
    if (!co_await present) gone.push_back(key);
  }
  for (const std::string& key : gone) eraseCacheEntry(entries_, key);
  if (gone.empty()) co_return;
  base::Future<void> written = mutate_([gone](CacheEntries& entries) {
    for (const std::string& key : gone) eraseCacheEntry(entries, key);
  });
  co_await written;
}

std::optional<CacheEntry> CacheIndex::get(const std::string& key) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const auto& pair) { return pair.first == key; });
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

base::Future<void> CacheIndex::put(const std::string& key, CacheEntry entry) {
  setCacheEntry(entries_, key, entry);
  return mutate_([key, entry](CacheEntries& entries) { setCacheEntry(entries, key, entry); });
}

base::Future<void> CacheIndex::remove(const std::string& key) {
  eraseCacheEntry(entries_, key);
  // Queued even when memory lacks the key, since the file may hold it from another process.
  return mutate_([key](CacheEntries& entries) { eraseCacheEntry(entries, key); });
}

base::Future<void> CacheIndex::touch(const std::string& key) {
  const auto found = findCacheEntry(entries_, key);
  if (found == entries_.end()) return base::makeReadyFuture();
  found->second.useCount += 1;
  found->second.lastUsedAt = storeNow();
  const CacheEntry touched = found->second;
  return mutate_([key, touched](CacheEntries& entries) {
    // An entry already in the file gets only the two usage fields, so its stored size and digest
    // stay; a missing one is added back whole.
    const auto stored = findCacheEntry(entries, key);
    if (stored == entries.end()) {
      entries.emplace_back(key, touched);
      return;
    }
    stored->second.useCount = touched.useCount;
    stored->second.lastUsedAt = touched.lastUsedAt;
  });
}

base::Future<void> CacheIndex::mutate_(Change change) {
  // Queued before the coroutine is called, which with no earlier change to wait for can go
  // straight to copying unwritten_.
  unwritten_.push_back(std::move(change));
  base::Future<void> next = mutateAfter_(lastChange_);
  lastChange_ = next;
  return next;
}

base::Future<void> CacheIndex::mutateAfter_(std::optional<base::Future<void>> previous) {
  if (previous) {
    try {
      const base::Future<void> earlier = *previous;
      co_await earlier;
    } catch (...) {
      // That change's caller hears of its failure; its change is written with this one.
    }
  }
  // Every change not yet in the file goes in, in the order made: a write that failed is tried
  // again with the next, and the file misses nothing the memory holds.
  const std::vector<Change> changes = unwritten_;
  // An earlier turn may have carried this change already: if B and C are queued while A is being
  // written, B's turn writes both and C's finds nothing left.
  if (changes.empty()) co_return;
  const std::string path = path_;
  BeforeRename beforeRename = beforeRename_;
  // The worker gets copies and touches no member, because the loop's thread may use them
  // meanwhile.
  base::Future<void> written = workers_.run<void>([path, changes, beforeRename] {
    changeIndexFile(
        path,
        [&changes](CacheEntries& entries) {
          for (const Change& change : changes) change(entries);
        },
        beforeRename);
  });
  co_await written;
  // Changes queued during the write sit behind the copied ones, so only the front is erased. A
  // failed write throws at the wait above and erases nothing: if A fails, B's turn writes A and
  // then B.
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(changes.size()));
}

}  // namespace tovik::platform
