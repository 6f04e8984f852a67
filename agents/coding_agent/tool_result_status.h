#pragma once

#include <string>

#include "agents/interface/agent_message_block.h"

namespace tovik::agents {

// The status a tool call shows once its result has come: a background agent still runs, a
// refused call waits for approval, a question waits for the person, other failures are errors.
AgentToolStatus toolStatusFromResult(const std::string& content, bool isError, const std::string& toolName);

}  // namespace tovik::agents
