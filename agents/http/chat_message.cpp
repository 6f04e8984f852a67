/*
 * Converts between the chat's own types and the JSON of a chat completion service. Messages go
 * out, each kind with its own role and fields, and token counts come in. Reading counts is
 * lenient, so an incomplete usage report does not fail the reply.
 */
#include "agents/http/chat_message.h"

#include <cmath>

#include "base/json/json.h"

namespace tovik::agents {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// The visitor below has no catch-all, so a new kind of message does not compile until it has a
// lambda here.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Gives 0 when the object, the key or a number is missing, and drops fractions: 12.9 becomes 12.
int countIn(const base::Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return 0;
  return static_cast<int>(std::trunc(found->get<double>()));
}

}  // namespace

base::Json ToolCall::toWire() const {
  return {{"id", id}, {"type", "function"}, {"function", {{"name", name}, {"arguments", arguments}}}};
}

base::Json toWire(const ChatMessage& message) {
  return std::visit(Overloaded{
                        [](const SystemMessage& m) -> base::Json {
                          return {{"role", "system"}, {"content", m.content}};
                        },
                        [](const UserMessage& m) -> base::Json {
                          return {{"role", "user"}, {"content", m.content}};
                        },
                        [](const AssistantMessage& m) {
                          base::Json wire = base::Json::object();
                          wire["role"] = "assistant";
                          // An absent content leaves the key out, which is not the same as sending
                          // empty text.
                          if (m.content) wire["content"] = *m.content;
                          // Sent with every assistant message, empty when there was no reasoning,
                          // unlike `content` and `tool_calls`.
                          wire["reasoning_content"] = m.reasoning.value_or("");
                          if (!m.toolCalls.empty()) {
                            base::Json calls = base::Json::array();
                            for (const ToolCall& call : m.toolCalls) calls.push_back(call.toWire());
                            wire["tool_calls"] = std::move(calls);
                          }
                          return wire;
                        },
                        [](const ToolMessage& m) -> base::Json {
                          return {{"role", "tool"}, {"tool_call_id", m.toolCallId}, {"content", m.content}};
                        },
                    },
                    message);
}

base::Json toWire(const std::vector<ChatMessage>& messages) {
  base::Json wire = base::Json::array();
  for (const ChatMessage& message : messages) wire.push_back(toWire(message));
  return wire;
}

// 750 cached of 1000 prompt tokens give 0.75. The cast avoids integer division, and no prompt
// tokens give 0 instead of dividing by zero.
double Usage::cacheHitRate() const {
  return promptTokens == 0 ? 0.0 : static_cast<double>(promptCacheHitTokens) / promptTokens;
}

Usage Usage::fromWire(const base::Json& usage) {
  Usage result;
  result.promptTokens = countIn(usage, "prompt_tokens");
  result.promptCacheHitTokens = countIn(usage, "prompt_cache_hit_tokens");
  result.promptCacheMissTokens = countIn(usage, "prompt_cache_miss_tokens");
  result.completionTokens = countIn(usage, "completion_tokens");
  // The reasoning count lies one level deeper. `find` needs an object here, while `countIn` itself
  // copes with details that are null or of another type.
  if (usage.is_object()) {
    auto details = usage.find("completion_tokens_details");
    if (details != usage.end()) result.reasoningTokens = countIn(*details, "reasoning_tokens");
  }
  return result;
}

}  // namespace tovik::agents
