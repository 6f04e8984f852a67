/*
 * Converts between the absolute paths held in memory and the relative ones kept in files:
 * relativeTo on the way out, absoluteFrom on the way back.
 */
#include "editor/core/project/editor_paths.h"

#include <algorithm>

namespace tovik::editor {

std::string parentOf(std::string_view path, const EditorPathRules& rules) {
  std::string parent = rules.dirname(path);
  // The "." that dirname gives for a bare name becomes an empty string here.
  return parent == "." ? std::string() : parent;
}

std::string relativeTo(std::string_view path, const std::optional<std::string>& base,
                       const EditorPathRules& rules) {
  if (!base) return std::string(path);
  // Equality is tested first because isWithin is false for the base itself, which would otherwise
  // come back as a full path.
  if (rules.equals(path, *base)) return std::string();
  if (rules.isWithin(*base, path)) return toPosix(rules.relativeWithin(*base, path));
  return std::string(path);
}

std::string toPosix(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string absoluteFrom(std::string_view path, const std::optional<std::string>& base,
                         const EditorPathRules& rules) {
  if (!isAbsolutePath(path, rules) && base && !base->empty()) return rules.normalize(rules.join(*base, path));
  return rules.normalize(path);
}

bool isAbsolutePath(std::string_view path, const EditorPathRules& rules) {
  // A stored "C:\x" therefore counts as absolute under POSIX rules too and is not joined onto a
  // base.
  return rules.isAbsolute(path) || EditorPathRules::windows().isAbsolute(path);
}

}  // namespace tovik::editor
