#pragma once

// The eight git tools: one family over the git handler, each naming its operation.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

std::vector<std::shared_ptr<AgentTool>> gitTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
