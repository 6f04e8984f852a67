#pragma once

#include <string>
#include <vector>

namespace tovik::agents {

// The folder the agent may also reach besides its working folder: the highest of the twelve
// levels above it that holds a repository or workspace marker, or none.
std::vector<std::string> collectAllowedDirs(const std::string& folder);

}  // namespace tovik::agents
