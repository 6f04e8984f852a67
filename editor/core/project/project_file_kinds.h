#pragma once

// Which of a project's files the editor follows, by their path inside the project folder. Each
// rule holds only for a path strictly inside `root`.

#include <optional>
#include <string>
#include <string_view>

#include "editor/core/project/editor_path_rules.h"

namespace tovik::editor {

enum class ProjectFileKind { document, data, ambient, asset, none };

// The forward-slash path below `root`, or none when `path` is not strictly inside it.
std::optional<std::string> projectRelativePath(std::string_view path, std::string_view root,
                                               const EditorPathRules& rules = EditorPathRules::host());
// The first of the rules below that holds for a path inside the project, by its relative form.
ProjectFileKind projectFileKind(const std::string& relative);

// A document: ends with ".tovik" (as written), not under "analyzer", "skills" or "project_templates".
bool isProjectDocumentPath(std::string_view path, std::string_view root,
                           const EditorPathRules& rules = EditorPathRules::host());
// A JSON or CSV file under "data/", except the strings, theme and fonts folders.
bool isProjectDataFile(std::string_view path, std::string_view root,
                       const EditorPathRules& rules = EditorPathRules::host());
// The manifest, the brand kit, strings, theme and fonts.
bool isProjectAmbientPath(std::string_view path, std::string_view root,
                          const EditorPathRules& rules = EditorPathRules::host());
// A renderable image with no segment beginning with ".".
bool isProjectAssetPath(std::string_view path, std::string_view root,
                        const EditorPathRules& rules = EditorPathRules::host());

}  // namespace tovik::editor
