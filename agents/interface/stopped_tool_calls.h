#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "agents/interface/agent_message_block.h"

namespace tovik::agents {

// True while the chat shows the call as still going: running, or waiting for a permission.
[[nodiscard]] bool toolCallInProgress(const AgentToolUseBlock& call);

// The call as a stopped turn leaves it: no longer in progress, failed, with a result that says it
// was stopped (in Russian or else English).
[[nodiscard]] std::shared_ptr<const AgentToolUseBlock> stoppedToolCall(const AgentToolUseBlock& call, bool russian);

// `blocks` with every call still in progress stopped; none when no call was.
[[nodiscard]] std::optional<std::vector<AgentMessageBlockPtr>> withToolCallsStopped(
    const std::vector<AgentMessageBlockPtr>& blocks, bool russian);

}  // namespace tovik::agents
