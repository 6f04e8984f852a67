#pragma once

#include <memory>
#include <string>

#include "agents/interface/agent_state_records.h"
#include "agents/interface/shared_list.h"
#include "base/async/stream.h"

namespace tovik::agents {

// Follows the sub-agents of one session, every 500 ms, from their description files and
// transcripts. Sub-agents already there when the watch begins are never shown.
class ClaudeSubagentWatcher {
 public:
  explicit ClaudeSubagentWatcher(std::string folder);
  ~ClaudeSubagentWatcher();

  base::Stream<SharedList<AgentSubagentStatus>> changes() const;
  // Running sub-agents, oldest start first.
  SharedList<AgentSubagentStatus> current() const;
  void start();
  void markFinished(const std::string& agentId);
  void stop();
  void dispose();
  // One look at the folder; the timer calls it, tests may too.
  void poll();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tovik::agents
