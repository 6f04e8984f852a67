#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_state_records.h"
#include "agents/interface/agent_status_data.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// What the status line makes of a phase text: the words it shows and, for a telemetry line of
// the coding agent, its figures.
struct AgentPhaseReading {
  std::string phrase;
  std::optional<agents::AgentStatusData> telemetry;
  bool operator==(const AgentPhaseReading&) const = default;
};
AgentPhaseReading readAgentPhase(const std::string& phase);

// The parts of the status line after the brand, left to right ("Thinking", "12s", "attempt 2/5",
// "↓ 1.2k", "↑ 300", "40 tok/s").
std::vector<std::string> agentStatusParts(const AgentPhaseReading& reading);

// One running sub-agent: type, the last tool's word and the time since it started (its tokens
// stand after their glyph).
std::string subagentLineText(const agents::AgentSubagentStatus& subagent,
                             std::chrono::system_clock::time_point now);

// Under the conversation while a turn runs or sub-agents work: the status line (brand, what
// the agent does, its figures) and one line per sub-agent, whose times advance each second.
class LiveActivityZone : public quillon::StatefulView {
 public:
  LiveActivityZone(std::optional<std::string> phase, std::vector<agents::AgentSubagentStatus> subagents,
                   std::string brand)
      : phase(std::move(phase)), subagents(std::move(subagents)), brand(std::move(brand)) {}
  std::optional<std::string> phase;
  std::vector<agents::AgentSubagentStatus> subagents;
  std::string brand;
  std::unique_ptr<quillon::State> createState() const override;
};

// The name of the back end in the status line: "Claude", "Local LLM", "DeepSeek", else the id.
std::string agentStatusBrand(const std::string& backendId);

}  // namespace tovik::agent_chat
