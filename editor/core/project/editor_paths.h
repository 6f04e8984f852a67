#pragma once

// The editor's path helpers: absolute paths in memory with the host's separators, project-relative
// paths with forward slashes in stored files. The rules default to the host's.

#include <optional>
#include <string>
#include <string_view>

#include "editor/core/project/editor_path_rules.h"

namespace tovik::editor {

// The folder part of `path`; "" when it has none.
std::string parentOf(std::string_view path, const EditorPathRules& rules = EditorPathRules::host());
// "" for `base` itself, the forward-slash relative path for a path inside it, else `path` unchanged.
std::string relativeTo(std::string_view path, const std::optional<std::string>& base,
                       const EditorPathRules& rules = EditorPathRules::host());
std::string toPosix(std::string_view path);
// `path` joined onto a non-empty `base` unless absolute, then normalised.
std::string absoluteFrom(std::string_view path, const std::optional<std::string>& base,
                         const EditorPathRules& rules = EditorPathRules::host());
// Absolute by `rules` or by Windows rules.
bool isAbsolutePath(std::string_view path, const EditorPathRules& rules = EditorPathRules::host());

}  // namespace tovik::editor
