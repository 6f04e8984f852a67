/*
 * Holds an exclusive flock on a file for the life of an object. Both ways of taking it first open
 * the file without the lock; then the public constructor blocks in flock, while acquire polls so
 * that the event loop keeps running.
 */
#include "app/content/store_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/loop/event_loop.h"

namespace tovik::app {
namespace {

// The timer's callback shares the promise, which keeps it alive after this function has returned.
base::Future<void> lockRetryPause(std::chrono::milliseconds delay) {
  auto done = std::make_shared<base::Promise<void>>();
  base::EventLoop::current().startTimer(delay, [done] { done->setValue(); });
  return done->future();
}

}  // namespace

StoreFileLock::StoreFileLock(const std::string& path, Untaken) : path_(path) {
  base::makeDirectories(base::parentPath(path));
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) throw base::FileError("open", path, errno);
}

StoreFileLock::StoreFileLock(const std::string& path) : StoreFileLock(path, Untaken{}) {
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd_);
    throw base::FileError("lock", path, error);
  }
}

StoreFileLock::~StoreFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool StoreFileLock::tryTake_() {
  // LOCK_NB makes flock return at once. EWOULDBLOCK means another holder, which is an ordinary
  // answer and not an error.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    throw base::FileError("lock", path_, errno);
  }
  return true;
}

base::Future<std::unique_ptr<StoreFileLock>> StoreFileLock::acquire(std::string path) {
  std::unique_ptr<StoreFileLock> lock(new StoreFileLock(path, Untaken{}));
  // Every try uses the same open file.
  while (!lock->tryTake_()) {
    base::Future<void> waited = lockRetryPause(kRetry);
    co_await waited;
  }
  co_return lock;
}

}  // namespace tovik::app
