#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::app {

// An exclusive lock on a file of the revision store, shared by every studio process of the
// machine and held while the object lives (closing the file releases it, also when a process
// dies holding it).
class StoreFileLock {
 public:
  static constexpr std::chrono::milliseconds kRetry{50};

  // Waits for the lock, blocking: only for short holds (one load-change-save of the state).
  explicit StoreFileLock(const std::string& path);
  ~StoreFileLock();
  StoreFileLock(const StoreFileLock&) = delete;
  StoreFileLock& operator=(const StoreFileLock&) = delete;

  // Waits for the lock on the event loop, trying again every kRetry: another process may hold it
  // for a whole download.
  static base::Future<std::unique_ptr<StoreFileLock>> acquire(std::string path);

 private:
  struct Untaken {};
  StoreFileLock(const std::string& path, Untaken);
  bool tryTake_();

  std::string path_;
  int fd_ = -1;
};

}  // namespace tovik::app
