#pragma once

// Which addresses an agent's browser may open: http and https anywhere, file addresses only
// inside the open project (symbolic links followed), nothing else.

#include <optional>
#include <string>

namespace tovik::editor {

// The refusal text, or none when the address may be opened.
std::optional<std::string> browserUrlRefusal(const std::string& address, const std::optional<std::string>& projectRoot);

// Absolute and normalised, with symbolic links resolved when the path exists; a failure to
// resolve leaves the normalised path.
std::string canonicalBrowserPath(const std::string& path);

}  // namespace tovik::editor
