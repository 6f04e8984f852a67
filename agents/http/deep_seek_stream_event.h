#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "agents/http/chat_message.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// The next piece of the visible reply; never empty.
struct ContentDelta {
  std::string content;
  bool operator==(const ContentDelta&) const = default;
};

// The next piece of the model's reasoning; may be empty.
struct ReasoningDelta {
  std::string reasoningContent;
  bool operator==(const ReasoningDelta&) const = default;
};

// Tool-call fragments as received, for a ToolCallAccumulator.
struct ToolCallDelta {
  std::shared_ptr<const base::Json> toolCalls;
  // Equal when the fragments are.
  bool operator==(const ToolCallDelta& other) const;
};

struct FinishEvent {
  std::string finishReason;
  bool operator==(const FinishEvent&) const = default;
};

struct UsageEvent {
  Usage usage;
  bool operator==(const UsageEvent&) const = default;
};

// The proxy's report of what the request cost and what is left.
struct CreditsEvent {
  double creditsSpent = 0;
  double creditsBalance = 0;
  bool operator==(const CreditsEvent&) const = default;
};

// The handle of a proxied request, by which it can be cancelled.
struct ProxyHandleEvent {
  std::string requestId;
  std::optional<std::string> proxyHost;
  bool operator==(const ProxyHandleEvent&) const = default;
};

using DeepSeekStreamEvent = std::variant<ContentDelta, ReasoningDelta, ToolCallDelta, FinishEvent, UsageEvent,
                                         CreditsEvent, ProxyHandleEvent>;

}  // namespace tovik::agents
