#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// The path with the home folder shown as "~": unchanged without a home folder or outside it.
std::string abbreviateHomePath(const std::string& path, const std::optional<std::string>& home);

}  // namespace tovik::editor
