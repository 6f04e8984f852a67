#include "base/files/directory_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/files/file_error.h"

namespace base {
namespace {

constexpr std::uint32_t kMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR | IN_EXCL_UNLINK;

DirectoryChangeKind kindOf(std::uint32_t mask) {
  if (mask & IN_CREATE) return DirectoryChangeKind::created;
  if (mask & IN_DELETE) return DirectoryChangeKind::removed;
  if (mask & IN_MOVED_FROM) return DirectoryChangeKind::movedOut;
  if (mask & IN_MOVED_TO) return DirectoryChangeKind::movedIn;
  return DirectoryChangeKind::modified;
}

}  // namespace

std::unique_ptr<DirectoryWatch> DirectoryWatch::openSkipping(const std::string& path, std::set<std::string> skippedNames) {
  if (skippedNames.empty()) return openSkippingPaths(path, nullptr);
  return openSkippingPaths(path, [names = std::move(skippedNames)](const std::string& entry) {
    return names.contains(std::filesystem::path(entry).filename().string());
  });
}

std::unique_ptr<DirectoryWatch> DirectoryWatch::openSkippingPaths(const std::string& path, SkipRule skipped) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return nullptr;
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  std::string root = std::filesystem::absolute(path, error).lexically_normal().string();
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  std::unique_ptr<DirectoryWatch> watch(new DirectoryWatch(fd, std::move(root), std::move(skipped)));
  if (!watch->addTree(watch->root_)) throw FileError("watch", watch->root_, watch->limitErrno_);
  if (watch->folders_.empty()) return nullptr;
  return watch;
}

DirectoryWatch::DirectoryWatch(int fd, std::string root, SkipRule skipped)
    : fd_(fd), root_(std::move(root)), skipped_(std::move(skipped)), watch_(fd, IoEvent::readable, [this] { readEvents(); }) {}

DirectoryWatch::~DirectoryWatch() {
  watch_.cancel();
  changes_.close();
  ::close(fd_);
}

bool DirectoryWatch::addTree(const std::string& folder) {
  const int wd = inotify_add_watch(fd_, folder.c_str(), kMask);
  if (wd < 0) {
    // A folder that vanished meanwhile is no loss; a refused watch leaves changes unseen.
    if (errno != ENOSPC && errno != ENOMEM) return true;
    limitErrno_ = errno;
    return false;
  }
  folders_[wd] = folder;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Links to folders are not followed: the watch stays inside the tree it was given.
    if (skips(it->path().string())) continue;
    if (it->is_directory(error) && !it->is_symlink(error) && !addTree(it->path().string())) return false;
  }
  return true;
}

void DirectoryWatch::reportWatchLimit(const std::string& folder) {
  if (failed_ || changes_.isClosed()) return;
  failed_ = true;
  changes_.addError(std::make_exception_ptr(FileError("watch", folder, limitErrno_)));
}

void DirectoryWatch::readEvents() {
  alignas(inotify_event) char buffer[16 * 1024];
  while (true) {
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    if (length <= 0) return;
    std::vector<DirectoryChange> batch;
    std::optional<std::string> limitReachedAt;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      offset += ssize_t(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        batch.push_back({root_, DirectoryChangeKind::overflowed, true, std::nullopt});
        continue;
      }
      if (event->mask & IN_IGNORED) {
        folders_.erase(event->wd);
        continue;
      }
      auto folder = folders_.find(event->wd);
      if (folder == folders_.end() || event->len == 0) continue;
      DirectoryChange change{folder->second + "/" + event->name, kindOf(event->mask),
                             (event->mask & IN_ISDIR) != 0, std::nullopt};
      if (skips(change.path)) continue;
      if (event->mask & IN_MOVED_FROM) movedFrom_[event->cookie] = change.path;
      if (event->mask & IN_MOVED_TO) {
        auto from = movedFrom_.find(event->cookie);
        if (from != movedFrom_.end()) {
          change.fromPath = from->second;
          movedFrom_.erase(from);
        }
      }
      const bool newFolder = change.isDirectory && (event->mask & (IN_CREATE | IN_MOVED_TO));
      batch.push_back(change);
      if (newFolder) {
        if (!addTree(change.path)) limitReachedAt = change.path;
        // Files written into the folder before its watch existed are reported as created.
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(change.path, error), end; !error && it != end;
             it.increment(error)) {
          if (skips(it->path().string())) {
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
          }
          batch.push_back(
              {it->path().string(), DirectoryChangeKind::created, it->is_directory(error), std::nullopt});
        }
      }
    }
    // Moves out of the tree never get their other half; the table is kept small.
    if (movedFrom_.size() > 64) movedFrom_.clear();
    for (const DirectoryChange& change : batch) {
      if (!changes_.isClosed()) changes_.add(change);
    }
    if (limitReachedAt) reportWatchLimit(*limitReachedAt);
  }
}

}  // namespace base
