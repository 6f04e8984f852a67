#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// The absolute path of a file an edit names: a path starting with "/" as it is, any other
// under the project's "tovik/" folder ("tovik/" put in front unless it starts with it).
// None when it would lie outside the project (a "..", an absolute path elsewhere, a link out).
[[nodiscard]] std::optional<std::string> resolveEditFile(const std::optional<std::string>& projectFolder,
                                                         const std::string& file);

}  // namespace tovik::editor
