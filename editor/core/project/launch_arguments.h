#pragma once

// The project a launch names: in the program's arguments, or in a raw Windows command line that
// a second launch hands over. Only absolute paths count; relative ones are never resolved.

#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// None with "--preview"; "--open" and the next argument unless it begins with "-" (that gives
// none at once), "--open=path", else the first argument that does not begin with "-".
std::optional<std::string> projectPathFromArgs(const std::vector<std::string>& arguments);
// The line split, then the arguments after the program's name.
std::optional<std::string> projectPathFromCommandLine(const std::string& line);
// Spaces and tabs outside quotes separate arguments. Backslashes before a quote are halved: an
// even run leaves the quote to toggle quoting, an odd run ends in a literal quote.
std::vector<std::string> splitWindowsCommandLine(const std::string& line);
// The window's own path when it is not empty, else the launch arguments' project.
std::optional<std::string> pickWindowProjectPath(const std::vector<std::string>& arguments,
                                                 const std::optional<std::string>& explicitPath);

}  // namespace tovik::editor
