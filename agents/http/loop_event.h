#pragma once

#include <string>
#include <variant>

#include "agents/http/chat_message.h"

namespace tovik::agents {

struct LoopTextDelta {
  std::string text;
  bool operator==(const LoopTextDelta&) const = default;
};
struct LoopThinkingDelta {
  std::string text;
  bool operator==(const LoopThinkingDelta&) const = default;
};
struct LoopUsage {
  Usage usage;
  bool operator==(const LoopUsage&) const = default;
};
// Just before a call is run or handled.
struct LoopToolUse {
  ToolCall call;
  bool operator==(const LoopToolUse&) const = default;
};
// After a call's result has joined the history.
struct LoopToolResult {
  std::string callId;
  std::string toolName;
  std::string content;
  bool isError = false;
  bool operator==(const LoopToolResult&) const = default;
};
// The turn is over: exhausted when the step ceiling ended it rather than the model.
struct LoopDone {
  bool exhausted = false;
  bool operator==(const LoopDone&) const = default;
};

using LoopEvent =
    std::variant<LoopTextDelta, LoopThinkingDelta, LoopUsage, LoopToolUse, LoopToolResult, LoopDone>;

// What one tool call gave back to the model.
struct ToolOutcome {
  std::string content;
  bool isError = false;
  bool operator==(const ToolOutcome&) const = default;
};

}  // namespace tovik::agents
