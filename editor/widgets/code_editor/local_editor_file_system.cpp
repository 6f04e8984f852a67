#include "editor/widgets/code_editor/local_editor_file_system.h"

#include <cerrno>
#include <filesystem>

#include "base/files/path.h"
#include "editor/widgets/code_editor/shared_folder_watch.h"

namespace tovik::editor {

namespace {

// The file a write lands in: the end of a chain of links, so the links themselves survive.
std::string editorWriteTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::string current = path;
  for (int hops = 0; hops < 40 && base::isSymlink(current); ++hops) {
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) throw base::FileError("write", path, error.value());
    current =
        target.is_absolute() ? target.string() : base::joinPath(base::parentPath(current), target.string());
  }
  if (base::isSymlink(current)) throw base::FileError("write", path, ELOOP);
  return current;
}

}  // namespace

FolderWatchSubscription::FolderWatchSubscription(std::shared_ptr<SharedFolderWatch> watch, std::uint64_t id)
    : watch_(std::move(watch)), id_(id) {}

FolderWatchSubscription::~FolderWatchSubscription() { watch_->remove(id_); }

LocalEditorFileSystem::LocalEditorFileSystem(base::AtomicWriteOptions writeOptions)
    : writeOptions_(std::move(writeOptions)) {}

LocalEditorFileSystem::~LocalEditorFileSystem() = default;

bool LocalEditorFileSystem::exists(const std::string& path) const { return base::pathExists(path); }

base::Future<std::string> LocalEditorFileSystem::readFile(const std::string& path) const {
  base::Promise<std::string> promise;
  try {
    promise.setValue(base::readTextFile(path));
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return promise.future();
}

base::Future<void> LocalEditorFileSystem::writeFile(const std::string& path, const std::string& text) const {
  base::Promise<void> promise;
  try {
    base::writeFileAtomically(editorWriteTarget(path), text, writeOptions_);
    promise.setValue();
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return promise.future();
}

std::unique_ptr<FolderWatchSubscription> LocalEditorFileSystem::watchDirectory(
    const std::string& folder, std::function<void()> onChange) {
  const std::string key = base::absolutePath(folder);
  std::shared_ptr<SharedFolderWatch> watch = watches_[key].lock();
  if (!watch) {
    watch = SharedFolderWatch::open(key);
    if (!watch) {
      watches_.erase(key);
      return nullptr;
    }
    watches_[key] = watch;
  }
  const std::uint64_t id = watch->add(std::move(onChange));
  return std::make_unique<FolderWatchSubscription>(std::move(watch), id);
}

std::size_t LocalEditorFileSystem::activeWatchCount() const {
  std::size_t count = 0;
  for (const auto& [folder, watch] : watches_) count += watch.expired() ? 0 : 1;
  return count;
}

}  // namespace tovik::editor
