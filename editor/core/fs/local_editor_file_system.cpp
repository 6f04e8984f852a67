#include "editor/core/fs/local_editor_file_system.h"

#include <exception>
#include <type_traits>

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

}  // namespace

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
  return localEditorFileResult<void>([&] { base::writeFileAtomically(path, text, writeOptions_); });
}

base::Future<void> LocalEditorFileSystem::createDirectory(const std::string& path) const {
  return localEditorFileResult<void>([&] { base::makeDirectories(path); });
}

}  // namespace tovik::editor
