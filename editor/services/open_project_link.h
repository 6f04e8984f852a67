#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

// The project folder named by an open-project link, "tovik://open?path=<absolute path>": the
// decoded "path" query parameter when the scheme is "tovik", the action "open" and the path
// absolute; none for anything else.
std::optional<std::string> openProjectPathFrom(std::string_view link);

// The open-project link for an absolute folder: the path form-encoded ("+" for a space, every
// byte other than letters, digits and "-_.*" as "%XX").
std::string openProjectLink(std::string_view folder);

}  // namespace tovik::editor
