/*
 * Judges typed names by their characters, and paths by normalising them and following links.
 */
#include "editor/widgets/file_tree/file_tree_path_guard.h"

#include <filesystem>

#include "base/files/path.h"
#include "base/files/root_path.h"
#include "editor/widgets/file_tree/file_tree_texts.h"

namespace tovik::editor {
namespace {

std::string fileTreeResolved(const std::string& path) {
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist yet; if it fails, the comparison
  // falls back to the normalised path.
  const auto resolved = std::filesystem::weakly_canonical(path, error);
  return error ? base::normalizePath(path) : resolved.string();
}

}  // namespace

std::optional<std::string> fileTreeNameError(const std::string& name, const FileTreeTexts& texts) {
  if (name.empty()) return texts.nameEmpty();
  // The explicit length 3 keeps the NUL in the set; without it the string would end there and only
  // the two slashes would be searched for.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return texts.nameHasSeparator();
  if (name == "." || name == "..") return texts.nameIsDots();
  return std::nullopt;
}

bool fileTreeEntryInside(const std::string& root, const std::string& path) {
  if (root.empty() || path.find('\0') != std::string::npos) return false;
  const std::string normal = base::normalizePath(path);
  const std::string inside = base::relativePathInside(base::normalizePath(root), normal);
  if (inside.empty() || inside == "." || inside.rfind("..", 0) == 0) return false;
  // Passing the parent leaves the entry's own link unresolved; fileTreeReachInside adds the check
  // of the full path.
  return base::isInsideRoot(root, base::parentPath(normal));
}

bool fileTreeReachInside(const std::string& root, const std::string& path) {
  return fileTreeEntryInside(root, path) && base::isInsideRoot(root, path);
}

bool fileTreeFolderWithin(const std::string& folder, const std::string& source) {
  const std::string inside = base::relativePathInside(fileTreeResolved(source), fileTreeResolved(folder));
  return !inside.empty();
}

}  // namespace tovik::editor
