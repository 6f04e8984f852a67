#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "agents/interface/agent_chat_message.h"

namespace tovik::agents {

// A stored transcript rebuilt into chat messages, ids "replay_1", "replay_2", ...
// Throws base::FileError when the transcript cannot be read.
AgentMessageList replayTranscript(const std::string& transcriptPath);
AgentMessageList reduceReplay(std::string_view transcript, const std::optional<std::string>& subagentDir);

// The tool-use id that started sub-agent `agentId`, from its description file.
std::optional<std::string> toolUseIdIn(const std::string& subagentDir, const std::string& agentId);

}  // namespace tovik::agents
