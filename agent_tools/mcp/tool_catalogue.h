#pragma once

#include <string>
#include <vector>

namespace tovik::agent_tools {

// The advertised tool names, in the order agents see them.
const std::vector<std::string>& advertisedToolOrder();
// Tools an agent reaches only by name.
const std::vector<std::string>& unlistedToolNames();

}  // namespace tovik::agent_tools
