#pragma once

// The three brand kit tools over the brand kit handler: list, create, apply to the open project.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

std::vector<std::shared_ptr<AgentTool>> brandKitTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
