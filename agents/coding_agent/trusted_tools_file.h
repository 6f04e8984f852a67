#pragma once

#include <string>
#include <vector>

namespace tovik::agents {

// The tool patterns of a project's `.tovik/trusted_mcp.json`, in their order; none without a
// "trusted" member. Throws when the file is not JSON, not an object, or "trusted" is no array.
std::vector<std::string> readTrustedTools(const std::string& path);

}  // namespace tovik::agents
