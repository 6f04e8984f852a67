/*
 * Each read asks projectRoot_ again and builds a fresh DirectoryDataLoader on the answer, so a
 * project switch takes effect at the next read. A missing callback, no root or an empty root ends
 * at once in a ready future that holds none.
 */
#include "editor/plugin/editor_data_loader.h"

#include "app/content/directory_data_loader.h"

namespace tovik::editor {

base::Future<std::optional<std::string>> EditorDataLoader::loadString(const std::string& path) {
  const std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (!root || root->empty()) return base::makeReadyFuture(std::optional<std::string>());
  return app::DirectoryDataLoader(*root).loadString(path);
}

base::Future<std::optional<std::vector<std::uint8_t>>> EditorDataLoader::loadBytes(const std::string& path) {
  const std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (!root || root->empty()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  return app::DirectoryDataLoader(*root).loadBytes(path);
}

}  // namespace tovik::editor
