#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// One call the model made: the arguments stay the JSON text the model wrote.
struct ToolCall {
  std::string id;
  std::string name;
  std::string arguments;

  bool operator==(const ToolCall&) const = default;
  base::Json toWire() const;
};

struct SystemMessage {
  std::string content;
  bool operator==(const SystemMessage&) const = default;
};

struct UserMessage {
  std::string content;
  bool operator==(const UserMessage&) const = default;
};

struct AssistantMessage {
  std::optional<std::string> content;
  std::optional<std::string> reasoning;
  std::vector<ToolCall> toolCalls;
  bool operator==(const AssistantMessage&) const = default;
};

struct ToolMessage {
  std::string toolCallId;
  std::string content;
  bool operator==(const ToolMessage&) const = default;
};

// One message of the model-facing conversation.
using ChatMessage = std::variant<SystemMessage, UserMessage, AssistantMessage, ToolMessage>;

// The message as the chat-completions API takes it. An assistant message always carries
// `reasoning_content` (empty without reasoning), which the API needs to continue a reasoning turn.
base::Json toWire(const ChatMessage& message);
base::Json toWire(const std::vector<ChatMessage>& messages);

// Token counts of one completion.
struct Usage {
  int promptTokens = 0;
  int promptCacheHitTokens = 0;
  int promptCacheMissTokens = 0;
  int completionTokens = 0;
  int reasoningTokens = 0;

  bool operator==(const Usage&) const = default;
  double cacheHitRate() const;
  static Usage fromWire(const base::Json& usage);
};

}  // namespace tovik::agents
