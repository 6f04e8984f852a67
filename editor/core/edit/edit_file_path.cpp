/*
 * Checks where an edit's file lies and gives its absolute path, or none for a missing project
 * folder or an empty name.
 */
#include "editor/core/edit/edit_file_path.h"

#include "base/files/file_error.h"
#include "base/files/root_path.h"

namespace tovik::editor {

std::optional<std::string> resolveEditFile(const std::optional<std::string>& projectFolder, const std::string& file) {
  if (!projectFolder || file.empty()) return std::nullopt;
  if (file.front() == '/') {
    if (!base::isInsideRoot(*projectFolder, file)) return std::nullopt;
    return file;
  }
  // "pages/a" becomes "tovik/pages/a", while "tovik/pages/a" stays as it is.
  std::string relative = file.starts_with("tovik/") ? file : "tovik/" + file;
  try {
    return base::resolveInsideRoot(*projectFolder, relative);
  } catch (const base::FileError&) {
    return std::nullopt;
  }
}

}  // namespace tovik::editor
