#pragma once

// The eight git tools: one family over the git handler, each naming its operation.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct ToolHandlerSlots;

std::vector<std::shared_ptr<AgentTool>> gitTools(std::shared_ptr<const ToolHandlerSlots> slots);

}  // namespace tovik::agent_tools
