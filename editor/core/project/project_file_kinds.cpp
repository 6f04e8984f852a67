#include "editor/core/project/project_file_kinds.h"

#include <optional>
#include <string>

#include "base/text/ascii.h"
#include "editor/core/project/editor_paths.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::editor {
namespace {

// The forward-slash path below the root, or none when the path is not strictly inside it.
std::optional<std::string> projectRelativePath(std::string_view path, std::string_view root,
                                               const EditorPathRules& rules) {
  if (!rules.isWithin(root, path)) return std::nullopt;
  return toPosix(rules.relativeWithin(root, path));
}

std::string projectFileExtension(const std::string& relative) {
  const std::size_t dot = relative.rfind('.');
  return dot == std::string::npos ? std::string() : base::asciiLowercase(relative.substr(dot + 1));
}

bool startsWithFolder(const std::string& relative, std::string_view folder) {
  return relative.compare(0, folder.size(), folder) == 0;
}

}  // namespace

bool isProjectDocumentPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  if (!path.ends_with(".tovik")) return false;
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  if (!relative) return false;
  const std::string first = relative->substr(0, relative->find('/'));
  return first != "analyzer" && first != "skills" && first != "project_templates";
}

bool isProjectDataFile(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  if (!relative || !startsWithFolder(*relative, "data/")) return false;
  if (startsWithFolder(*relative, "data/strings/") || startsWithFolder(*relative, "data/theme/") ||
      startsWithFolder(*relative, "data/fonts/")) {
    return false;
  }
  const std::string extension = projectFileExtension(*relative);
  return extension == "json" || extension == "csv";
}

bool isProjectAmbientPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  if (!relative) return false;
  if (*relative == "project.json" || *relative == "brandkit.json") return true;
  const std::string extension = projectFileExtension(*relative);
  if (startsWithFolder(*relative, "data/strings/")) return extension == "arb" || extension == "json";
  if (startsWithFolder(*relative, "data/theme/")) return extension == "json";
  if (startsWithFolder(*relative, "data/fonts/")) {
    return extension == "ttf" || extension == "otf" || extension == "woff" || extension == "woff2";
  }
  return false;
}

bool isProjectAssetPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  if (!relative) return false;
  std::size_t start = 0;
  while (start <= relative->size()) {
    if (start < relative->size() && (*relative)[start] == '.') return false;
    const std::size_t slash = relative->find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return project::isTovikRenderableImage(*relative);
}

}  // namespace tovik::editor
