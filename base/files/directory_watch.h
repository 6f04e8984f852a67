#pragma once

// Change events of a folder and every folder below it, on the current event loop (inotify: one
// watch per folder; folders created or moved in later are watched as they appear). A rename
// inside the tree gives movedOut for the old path and then movedIn for the new one, which also
// carries the old path. When the system drops events (its queue overflowed) one `overflowed`
// change for the root says that anything may have changed. Running out of watches is an error
// on the stream (or thrown by `open`), since later changes would go unseen.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/loop/fd_watch.h"

namespace base {

enum class DirectoryChangeKind { created, modified, removed, movedOut, movedIn, overflowed };

struct DirectoryChange {
  // The absolute path of the file or folder that changed.
  std::string path;
  DirectoryChangeKind kind = DirectoryChangeKind::modified;
  bool isDirectory = false;
  // For movedIn from inside the tree: where it was before.
  std::optional<std::string> fromPath;
};

class DirectoryWatch {
 public:
  // Null when `path` is not a folder or the system refuses a watch; throws FileError when the
  // system's limit of watches is reached while the tree is being watched. With openSkipping, entries
  // named in `skippedNames` (at any depth) are neither watched nor reported, nor anything below them;
  // with openSkippingPaths, entries whose absolute path `skipped` answers true.
  using SkipRule = std::function<bool(const std::string& path)>;
  static std::unique_ptr<DirectoryWatch> open(const std::string& path) { return openSkippingPaths(path, nullptr); }
  static std::unique_ptr<DirectoryWatch> openSkipping(const std::string& path, std::set<std::string> skippedNames);
  static std::unique_ptr<DirectoryWatch> openSkippingPaths(const std::string& path, SkipRule skipped);
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  const std::string& root() const { return root_; }
  Stream<DirectoryChange> changes() const { return changes_.stream(); }
  // How many folders are watched now.
  std::size_t watchedFolders() const { return folders_.size(); }
  // Reports what the system has queued until now at once, without waiting for the loop's turn:
  // a reader that must not act on a change already made can then be sure it has heard of it.
  void readQueued() { readEvents(); }

 private:
  DirectoryWatch(int fd, std::string root, SkipRule skipped);
  bool skips(const std::string& path) const { return skipped_ && skipped_(path); }
  // False when the system's watch limit was reached.
  bool addTree(const std::string& folder);
  void readEvents();
  void reportWatchLimit(const std::string& folder);

  int fd_;
  std::string root_;
  SkipRule skipped_;
  std::map<int, std::string> folders_;
  // Old paths of moves whose movedIn half has not come yet, by the system's move cookie.
  std::map<std::uint32_t, std::string> movedFrom_;
  int limitErrno_ = 0;
  bool failed_ = false;
  StreamController<DirectoryChange> changes_;
  FdWatch watch_;
};

}  // namespace base
