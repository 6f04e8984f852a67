#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

enum class EditorLanguage { tovik, json, plainText };

// By file ending, ignoring letter case; no path is a Tovik document (the scratch document).
EditorLanguage editorLanguageForPath(const std::optional<std::string>& path);
// "EditorLanguage.json".
std::string toString(EditorLanguage language);

}  // namespace tovik::editor
