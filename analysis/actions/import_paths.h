#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The import path rules of the fix engine. Paths are project-relative and "/"-separated.

// The text before the last "/", or empty.
[[nodiscard]] std::string importFolderOf(std::string_view path);
[[nodiscard]] std::string stripTovikExtension(std::string_view path);
// The specs of every "import " line, trimmed, in first-seen order without repeats.
[[nodiscard]] std::vector<std::string> currentImports(std::string_view text);
// A spec resolved against the importing document's folder; "/" starts from the project root.
[[nodiscard]] std::string resolveImport(std::string_view spec, std::string_view folder);
// A project path written relative to the importing document's folder.
[[nodiscard]] std::string relativeImport(std::string_view path, std::string_view folder);

}  // namespace tovik::analysis
