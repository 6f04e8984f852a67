/*
 * Closes the tool calls that a stopped turn leaves open. withToolCallsStopped scans the message's
 * blocks, picks the open calls with toolCallInProgress and puts the copy from stoppedToolCall in
 * the same position, so the order of blocks holds.
 */
#include "agents/interface/stopped_tool_calls.h"

namespace tovik::agents {

bool toolCallInProgress(const AgentToolUseBlock& call) {
  return call.status == AgentToolStatus::running || call.status == AgentToolStatus::needsApproval;
}

std::shared_ptr<const AgentToolUseBlock> stoppedToolCall(const AgentToolUseBlock& call, bool russian) {
  std::string said = russian ? "Остановлено: ход прерван раньше, чем инструмент закончил работу."
                             : "Stopped: the turn was stopped before this tool finished.";
  // The result's id derives from the call's: "t1" gives "t1-stopped".
  return call.copyWith(AgentToolStatus::error,
                       std::make_shared<const AgentToolResultBlock>(call.id + "-stopped", std::move(said), true));
}

std::optional<std::vector<AgentMessageBlockPtr>> withToolCallsStopped(const std::vector<AgentMessageBlockPtr>& blocks,
                                                                     bool russian) {
  std::optional<std::vector<AgentMessageBlockPtr>> changed;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* call = dynamic_cast<const AgentToolUseBlock*>(blocks[i].get());
    if (!call || !toolCallInProgress(*call)) continue;
    // The list is copied at the first open call only; untouched blocks remain shared with the
    // input, and no copy means nothing changed.
    if (!changed) changed = blocks;
    (*changed)[i] = stoppedToolCall(*call, russian);
  }
  return changed;
}

}  // namespace tovik::agents
