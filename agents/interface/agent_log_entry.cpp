/*
 * Maps a model state to a literal that the caller must not free.
 */
#include "agents/interface/agent_log_entry.h"

namespace tovik::agents {

const char* modelStatusName(AgentModelStatus status) {
  switch (status) {
    case AgentModelStatus::notLoaded:
      return "notLoaded";
    case AgentModelStatus::loading:
      return "loading";
    case AgentModelStatus::ready:
      return "ready";
    case AgentModelStatus::error:
      return "error";
  }
  // Only a value outside the enumerators gets here.
  return "notLoaded";
}

}  // namespace tovik::agents
