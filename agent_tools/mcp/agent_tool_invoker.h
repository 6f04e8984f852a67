#pragma once

#include <memory>

#include "agents/interface/agent_interface.h"

namespace tovik::agent_tools {

class McpToolSet;

// How the in-process agents call the studio's tools: the set's result as one text (its text
// items joined) with its error flag; "Unknown tool: " and the name when the set has no such
// tool or is gone. The invoker holds the set weakly.
agents::AgentToolInvoker makeAgentToolInvoker(std::weak_ptr<McpToolSet> tools);

// The set's definitions for the agents' function calling.
agents::AgentToolDefinitionsProvider makeAgentToolDefinitions(std::weak_ptr<McpToolSet> tools);

}  // namespace tovik::agent_tools
