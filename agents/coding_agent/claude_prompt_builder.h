#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

struct AgentMessageContext;

// The text typed into the agent for a user message: the message with the editor context appended,
// and the way back from a transcript's user text to what the user wrote.
class ClaudePromptBuilder {
 public:
  static std::string build(const std::optional<AgentMessageContext>& context, bool includeContext,
                           const std::string& userText);
  static std::string renderContext(const AgentMessageContext& context);
  static std::string stripAppendedContext(const std::string& text);
};

}  // namespace tovik::agents
