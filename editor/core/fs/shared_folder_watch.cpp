/*
 * Lets many subscribers share one directory watch: each change event runs the callbacks in order
 * of registration, without saying what changed.
 */
#include "editor/core/fs/shared_folder_watch.h"

#include <vector>

#include "base/files/directory_watch.h"

namespace tovik::editor {

std::shared_ptr<SharedFolderWatch> SharedFolderWatch::open(const std::string& folder, std::set<std::string> skippedNames) {
  auto watch = base::DirectoryWatch::openSkipping(folder, std::move(skippedNames));
  if (!watch) return nullptr;
  // The constructor is private, which rules out std::make_shared here.
  return std::shared_ptr<SharedFolderWatch>(new SharedFolderWatch(std::move(watch)));
}

SharedFolderWatch::SharedFolderWatch(std::unique_ptr<base::DirectoryWatch> watch) : watch_(std::move(watch)) {
  // The listener holds a bare this, which is why the destructor cancels it.
  changes_ = watch_->changes().listen([this](const base::DirectoryChange&) { deliver(); });
}

SharedFolderWatch::~SharedFolderWatch() { changes_.cancel(); }

std::uint64_t SharedFolderWatch::add(std::function<void()> onChange) {
  // Ids count up from 1 and are not handed out again, so a late remove cannot hit a newer
  // subscriber.
  const std::uint64_t id = nextId_++;
  subscribers_.emplace(id, std::make_shared<std::function<void()>>(std::move(onChange)));
  return id;
}

void SharedFolderWatch::remove(std::uint64_t id) { subscribers_.erase(id); }

void SharedFolderWatch::deliver() {
  // A subscriber may unsubscribe others (or itself) while being told.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> current(subscribers_.begin(),
                                                                                        subscribers_.end());
  for (const auto& [id, callback] : current) {
    // The copied shared_ptr keeps a callback alive while it removes itself. One added during the
    // round waits for the next change.
    if (subscribers_.contains(id)) (*callback)();
  }
}

}  // namespace tovik::editor
