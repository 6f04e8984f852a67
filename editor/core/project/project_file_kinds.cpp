/*
 * Sorts a project's files by their path below the project root, without reading them. A path is
 * first reduced to its forward-slash form relative to the root, and the rules for documents, data,
 * ambient files and images then look only at that form. The checks that take a path and a root do
 * both steps and answer false when the path is not inside the root. For a relative form already at
 * hand, the kind lookup tries the same rules in a fixed order.
 */
#include "editor/core/project/project_file_kinds.h"

#include <optional>
#include <string>

#include "base/text/ascii.h"
#include "editor/core/project/editor_paths.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::editor {
namespace {

// The last dot of the whole path counts, so "data/v1.2/readme" gives "2/readme", which equals none
// of the extensions compared here. Letter case is dropped: "a.JSON" gives "json".
std::string projectFileExtension(const std::string& relative) {
  const std::size_t dot = relative.rfind('.');
  return dot == std::string::npos ? std::string() : base::asciiLowercase(relative.substr(dot + 1));
}

bool startsWithFolder(const std::string& relative, std::string_view folder) {
  return relative.compare(0, folder.size(), folder) == 0;
}

// Already in normal form: no empty, "." or ".." segment and no trailing slash.
bool isNormalPosixPath(std::string_view path) {
  if (path.empty() || path.back() == '/') return false;
  for (std::size_t start = 0; start < path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    // An empty first segment is the leading slash of an absolute path and is allowed; an empty one
    // later on means a doubled slash.
    if ((segment.empty() && start != 0) || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

bool isDocumentRelative(const std::string& relative) {
  if (!relative.ends_with(".tovik")) return false;
  // Without a slash this is the whole name, so "skills.tovik" at the top is a document while
  // "skills/a.tovik" is not.
  const std::string first = relative.substr(0, relative.find('/'));
  return first != "analyzer" && first != "skills" && first != "project_templates";
}

bool isDataRelative(const std::string& relative) {
  if (!startsWithFolder(relative, "data/")) return false;
  // These folders belong to isAmbientRelative(), so no file is both data and ambient.
  if (startsWithFolder(relative, "data/strings/") || startsWithFolder(relative, "data/theme/") ||
      startsWithFolder(relative, "data/fonts/")) {
    return false;
  }
  const std::string extension = projectFileExtension(relative);
  return extension == "json" || extension == "csv";
}

bool isAmbientRelative(const std::string& relative) {
  if (relative == "project.json" || relative == "brandkit.json") return true;
  const std::string extension = projectFileExtension(relative);
  if (startsWithFolder(relative, "data/strings/")) return extension == "arb" || extension == "json";
  if (startsWithFolder(relative, "data/theme/")) return extension == "json";
  if (startsWithFolder(relative, "data/fonts/")) {
    return extension == "ttf" || extension == "otf" || extension == "woff" || extension == "woff2";
  }
  return false;
}

bool isAssetRelative(const std::string& relative) {
  // Looks at the first character of each segment: for "images/.cache/a.png" start goes from 0 to
  // 7, finds the dot and refuses the file.
  for (std::size_t start = 0; start < relative.size();) {
    if (relative[start] == '.') return false;
    const std::size_t slash = relative.find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return project::isTovikRenderableImage(relative);
}

}  // namespace

std::optional<std::string> projectRelativePath(std::string_view path, std::string_view root,
                                               const EditorPathRules& rules) {
  // The watch reports normal absolute paths: a plain prefix test answers without normalising.
  if (rules.style() == PathStyle::posix && isNormalPosixPath(root) && isNormalPosixPath(path)) {
    if (root == "/") {
      if (path.size() > 1 && path[0] == '/') return std::string(path.substr(1));
      return std::nullopt;
    }
    // The slash right after the root keeps out a sibling with the same prefix: for root "/p",
    // "/p/a.json" gives "a.json" and "/pq/a.json" gives none. The root itself is too short to
    // pass.
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
      return std::string(path.substr(root.size() + 1));
    }
    return std::nullopt;
  }
  if (!rules.isWithin(root, path)) return std::nullopt;
  return toPosix(rules.relativeWithin(root, path));
}

ProjectFileKind projectFileKind(const std::string& relative) {
  if (isDocumentRelative(relative)) return ProjectFileKind::document;
  if (isDataRelative(relative)) return ProjectFileKind::data;
  if (isAmbientRelative(relative)) return ProjectFileKind::ambient;
  if (isAssetRelative(relative)) return ProjectFileKind::asset;
  return ProjectFileKind::none;
}

bool isProjectDocumentPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  // The suffix test comes first, so other files skip the path work.
  if (!path.ends_with(".tovik")) return false;
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  return relative && isDocumentRelative(*relative);
}

bool isProjectDataFile(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  return relative && isDataRelative(*relative);
}

bool isProjectAmbientPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  return relative && isAmbientRelative(*relative);
}

bool isProjectAssetPath(std::string_view path, std::string_view root, const EditorPathRules& rules) {
  const std::optional<std::string> relative = projectRelativePath(path, root, rules);
  return relative && isAssetRelative(*relative);
}

}  // namespace tovik::editor
