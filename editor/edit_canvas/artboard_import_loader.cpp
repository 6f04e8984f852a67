/*
 * Turns an import name into file text by awaiting the board's reader on one candidate path after
 * another. The returned loader holds its own copies of folder, reader and root and passes them by
 * value into the coroutine, so a load under way does not depend on the loader or the caller's name
 * string.
 */
#include "editor/edit_canvas/artboard_import_loader.h"

#include <vector>

#include "base/files/path.h"
#include "editor/core/project/editor_paths.h"

namespace tovik::editor {

namespace {

base::Future<std::optional<std::string>> artboardLoadImport(std::string name, std::string baseFolder,
                                                            BoardFileReader reader, std::string projectRoot) {
  const std::vector<std::string> candidates = {baseFolder + "/" + name, baseFolder + "/" + name + ".tovik", name,
                                               name + ".tovik"};
  const std::string root = base::normalizePath(projectRoot);
  for (const std::string& candidate : candidates) {
    // Relative names are read from the project folder.
    const std::string resolved = absoluteFrom(candidate, root);
    // An empty result rejects this candidate only; the search goes on with the next.
    if (base::relativePathInside(root, resolved).empty()) continue;
    std::optional<std::string> text = co_await reader(resolved);
    // A file that exists but is empty still counts as found and ends the search.
    if (text) co_return text;
  }
  co_return std::nullopt;
}

}  // namespace

language::TovikImportLoader tovikImportLoader(std::string baseFolder, BoardFileReader reader,
                                              std::string projectRoot) {
  return [baseFolder = std::move(baseFolder), reader = std::move(reader),
          projectRoot = std::move(projectRoot)](const std::string& name) {
    return artboardLoadImport(name, baseFolder, reader, projectRoot);
  };
}

}  // namespace tovik::editor
