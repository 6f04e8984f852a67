#pragma once

// The agents' file tools on the working folder. Each answers its text with an error flag; a
// failure it cannot answer itself (a file that cannot be read or written) is thrown, and the
// invoker words it.

#include <string>

#include "agents/interface/agent_state_records.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

agents::AgentToolInvocationResult readFileHostTool(const std::string& root, const base::Json& args);
agents::AgentToolInvocationResult editFileHostTool(const std::string& root, const base::Json& args);
agents::AgentToolInvocationResult writeFileHostTool(const std::string& root, const base::Json& args);
agents::AgentToolInvocationResult listDirectoryHostTool(const std::string& root, const base::Json& args);

}  // namespace tovik::editor
