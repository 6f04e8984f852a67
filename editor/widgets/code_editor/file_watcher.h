#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "app/debounce/debouncer.h"
#include "base/loop/timer.h"

namespace tovik::editor {

class FolderWatchSubscription;
class LocalEditorFileSystem;

// Notices changes under a document's folder, 500 ms after the last event, and mutes itself
// for 500 ms after each of the document's own writes. Events swallowed by the mute are not
// lost: when the mute ends, one check runs, so a change made by another program just after
// an own write is still noticed.
class FileWatcher {
 public:
  static constexpr auto kDebounce = std::chrono::milliseconds(500);
  static constexpr auto kMuteWindow = std::chrono::milliseconds(500);

  FileWatcher(LocalEditorFileSystem& fileSystem, std::function<void()> onChange);
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  void watch(const std::string& path);
  void stop();
  void beginSuppress();
  void dispose();

  bool isWatching() const { return subscription_ != nullptr; }
  int suppressCount() const { return suppressCount_; }

 private:
  void onEvent();
  void endSuppress();
  void restartDebounce();

  LocalEditorFileSystem& fileSystem_;
  std::function<void()> onChange_;
  std::unique_ptr<FolderWatchSubscription> subscription_;
  app::Debouncer debouncer_{kDebounce};
  std::list<base::Timer> muteTimers_;
  int suppressCount_ = 0;
  bool swallowedEvents_ = false;
  bool disposed_ = false;
};

}  // namespace tovik::editor
