#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "agents/coding_agent/claude_agent_events.h"

namespace tovik::agents {

// What one transcript's lines share while they are parsed.
struct TranscriptParserContext {
  std::set<std::string> emittedToolUseIds;
  std::vector<std::string> skills;
  std::vector<std::string> mcpServers;
  std::optional<ClaudeLocalCommandEvent> pendingCommand;
};

enum class UserMessages { skip, emit };

using ClaudeEventSink = std::function<void(ClaudeAgentEvent)>;

// Parses one trimmed, non-empty transcript line into zero or more events, in order.
void parseTranscriptLine(std::string_view line, TranscriptParserContext& context, const ClaudeEventSink& emit,
                         UserMessages userMessages = UserMessages::skip);

// Every line of a whole transcript, user messages included, then the command still pending.
std::vector<ClaudeAgentEvent> parseTranscriptForReplay(std::string_view text);
// The same, each event handed on as it is read.
void parseTranscriptForReplay(std::string_view text, const ClaudeEventSink& sink);

}  // namespace tovik::agents
