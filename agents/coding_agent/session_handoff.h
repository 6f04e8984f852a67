#pragma once

#include <string>
#include <vector>

#include "agents/coding_agent/session_registry_store.h"

namespace tovik::agents {

enum class HandoffOutcome { carried, alreadyThere, noTranscript, failed };

// Moves a conversation (its transcript, side folder and registry entry) from one working folder
// to another: from a home chat's scratch folder into the project the agent made there.
class SessionHandoff {
 public:
  explicit SessionHandoff(SessionRegistryStore store = {}) : store_(store) {}

  // Throws when the side folder or the registries cannot be carried after the transcript moved.
  HandoffOutcome carry(const std::string& fromFolder, const std::string& sessionId, const std::string& toFolder) const;
  // Deletes the agent's transcript folders of these working folders; errors skip to the next.
  void sweepScratchTranscripts(const std::vector<std::string>& folders) const;

 private:
  SessionRegistryStore store_;
};

}  // namespace tovik::agents
