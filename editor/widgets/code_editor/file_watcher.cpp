#include "editor/widgets/code_editor/file_watcher.h"

#include "base/files/path.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

FileWatcher::FileWatcher(LocalEditorFileSystem& fileSystem, std::function<void()> onChange)
    : fileSystem_(fileSystem), onChange_(std::move(onChange)) {}

FileWatcher::~FileWatcher() = default;

void FileWatcher::watch(const std::string& path) {
  if (disposed_) return;
  stop();
  // A bare file name has no folder of its own to watch.
  if (path.find('/') == std::string::npos) return;
  const std::string folder = base::parentPath(path);
  subscription_ = fileSystem_.watchDirectory(folder, [this] { onEvent(); });
}

void FileWatcher::stop() {
  subscription_.reset();
  debouncer_.cancel();
  swallowedEvents_ = false;
}

void FileWatcher::onEvent() {
  if (suppressCount_ > 0) {
    swallowedEvents_ = true;
    return;
  }
  restartDebounce();
}

void FileWatcher::restartDebounce() {
  debouncer_.run([this] {
    if (!disposed_) onChange_();
  });
}

void FileWatcher::beginSuppress() {
  muteTimers_.remove_if([](const base::Timer& timer) { return !timer.isActive(); });
  ++suppressCount_;
  muteTimers_.emplace_back(kMuteWindow, [this] { endSuppress(); });
}

void FileWatcher::endSuppress() {
  if (suppressCount_ > 0) --suppressCount_;
  if (suppressCount_ == 0 && swallowedEvents_) {
    swallowedEvents_ = false;
    if (!disposed_ && subscription_) restartDebounce();
  }
}

void FileWatcher::dispose() {
  disposed_ = true;
  stop();
  muteTimers_.clear();
}

}  // namespace tovik::editor
