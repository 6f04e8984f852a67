#pragma once

// Change events of a folder and every folder below it, on the current event loop (inotify: one
// watch per folder; folders created or moved in later are watched as they appear).

#include <map>
#include <memory>
#include <string>

#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/loop/fd_watch.h"

namespace base {

enum class DirectoryChangeKind { created, modified, removed, movedOut, movedIn };

struct DirectoryChange {
  // The absolute path of the file or folder that changed.
  std::string path;
  DirectoryChangeKind kind = DirectoryChangeKind::modified;
  bool isDirectory = false;
};

class DirectoryWatch {
 public:
  // Null when `path` is not a folder or the system refuses a watch.
  static std::unique_ptr<DirectoryWatch> open(const std::string& path);
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  const std::string& root() const { return root_; }
  Stream<DirectoryChange> changes() const { return changes_.stream(); }
  // How many folders are watched now.
  std::size_t watchedFolders() const { return folders_.size(); }

 private:
  DirectoryWatch(int fd, std::string root);
  void addTree(const std::string& folder);
  void readEvents();

  int fd_;
  std::string root_;
  std::map<int, std::string> folders_;
  StreamController<DirectoryChange> changes_;
  FdWatch watch_;
};

}  // namespace base
