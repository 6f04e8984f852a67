#include "editor/core/fs/local_editor_file_system.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <type_traits>

#include "base/files/file_error.h"
#include "base/files/path.h"
#include "editor/core/fs/shared_folder_watch.h"

namespace tovik::editor {
namespace {

template <class T, class F>
base::Future<T> localEditorFileResult(F operation) {
  base::Promise<T> promise;
  base::Future<T> result = promise.future();
  try {
    if constexpr (std::is_void_v<T>) {
      operation();
      promise.setValue();
    } else {
      promise.setValue(operation());
    }
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return result;
}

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

std::shared_ptr<LocalEditorFileSystem> LocalEditorFileSystem::shared() {
  static const std::shared_ptr<LocalEditorFileSystem> instance = std::make_shared<LocalEditorFileSystem>();
  return instance;
}

base::Future<bool> LocalEditorFileSystem::exists(const std::string& path) const {
  return base::makeReadyFuture(base::statPath(path, base::FollowLinks::no).has_value());
}

base::Future<std::string> LocalEditorFileSystem::readFile(const std::string& path) const {
  return localEditorFileResult<std::string>([&] { return base::readTextFile(path); });
}

base::Future<void> LocalEditorFileSystem::writeFile(const std::string& path, const std::string& text) const {
  return localEditorFileResult<void>([&] { base::writeFileAtomically(editorWriteTarget(path), text, writeOptions_); });
}

base::Future<void> LocalEditorFileSystem::createDirectory(const std::string& path) const {
  return localEditorFileResult<void>([&] { base::makeDirectories(path); });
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
