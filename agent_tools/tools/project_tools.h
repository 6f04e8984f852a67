#pragma once

// The seven project tools over the project handler: summary, macros, templates, the machine's
// projects, and the consent-gated open, create and download.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

std::vector<std::shared_ptr<AgentTool>> projectTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
