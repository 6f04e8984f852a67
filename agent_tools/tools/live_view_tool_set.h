#pragma once

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"
#include "agent_tools/mcp/live_studio.h"

namespace tovik::agent_tools {

// One instance of every tool that acts through the live studio's views.
std::vector<std::shared_ptr<AgentTool>> liveViewTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
