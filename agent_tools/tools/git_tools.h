#pragma once

// The eight git tools: each turns its arguments into one typed call of the studio's git.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

std::vector<std::shared_ptr<AgentTool>> gitTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
