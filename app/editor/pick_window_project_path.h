#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::app {

// The window's path when it is not empty; else the launch arguments' project (none with
// "--preview"): the argument after "--open" unless it begins with "-", the text after "--open=",
// else the first argument that does not begin with "-". A launch path counts only when absolute.
std::optional<std::string> pickWindowProjectPath(const std::vector<std::string>& arguments,
                                                 const std::optional<std::string>& windowPath);

}  // namespace tovik::app
