#pragma once

#include "agents/interface/agent_message_block.h"

namespace tovik::agents {

// The status's name as logs, rows and the debug report spell it ("running", "needsApproval", …).
const char* agentToolStatusName(AgentToolStatus status);

}  // namespace tovik::agents
