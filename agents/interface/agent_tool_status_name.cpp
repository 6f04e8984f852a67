/*
 * Maps a tool call's state to a literal that needs no freeing.
 */
#include "agents/interface/agent_tool_status_name.h"

namespace tovik::agents {

const char* agentToolStatusName(AgentToolStatus status) {
  switch (status) {
    case AgentToolStatus::running:
      return "running";
    case AgentToolStatus::success:
      return "success";
    case AgentToolStatus::error:
      return "error";
    case AgentToolStatus::awaitingUser:
      return "awaitingUser";
    case AgentToolStatus::needsApproval:
      return "needsApproval";
  }
  // A value outside the enumerators gets a text that no real state uses.
  return "unknown";
}

}  // namespace tovik::agents
