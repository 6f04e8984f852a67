/*
 * Rebuilds a conversation so that tool calls and tool results pair up. A first pass indexes
 * recorded results by call id; a second copies the messages while `open` holds the ids still
 * waiting for an answer. Any message that is not a tool result closes the open block, which writes
 * an answer for each id left.
 */
#include "agents/http/dangling_tool_calls.h"

#include <algorithm>
#include <map>
#include <string>

namespace tovik::agents {
namespace {

bool hasCalls(const ChatMessage& message) {
  const auto* assistant = std::get_if<AssistantMessage>(&message);
  return assistant && !assistant->toolCalls.empty();
}

}  // namespace

std::optional<std::vector<ChatMessage>> repairDanglingToolCalls(const std::vector<ChatMessage>& history) {
  const bool anyTools = std::any_of(history.begin(), history.end(), [](const ChatMessage& message) {
    return std::holds_alternative<ToolMessage>(message) || hasCalls(message);
  });
  if (!anyTools) return std::nullopt;
  std::map<std::string, std::string> recorded;
  for (const ChatMessage& message : history) {
    // emplace keeps the first result when an id was recorded twice.
    if (const auto* tool = std::get_if<ToolMessage>(&message)) recorded.emplace(tool->toolCallId, tool->content);
  }
  std::vector<ChatMessage> repaired;
  std::vector<std::string> open;
  bool blockOpen = false;
  // With calls a and b, a's result, a user message and then b's result, the user message triggers
  // this: b's recorded result goes before it.
  const auto close = [&] {
    for (const std::string& id : open) {
      auto found = recorded.find(id);
      repaired.push_back(ToolMessage{id, found != recorded.end() ? found->second : kInterruptedToolNote});
    }
    open.clear();
    blockOpen = false;
  };
  for (const ChatMessage& message : history) {
    if (hasCalls(message)) {
      close();
      repaired.push_back(message);
      for (const ToolCall& call : std::get<AssistantMessage>(message).toolCalls) open.push_back(call.id);
      blockOpen = true;
    } else if (const auto* tool = std::get_if<ToolMessage>(&message)) {
      // A late result was already placed by close, so copying it here would answer its call twice.
      if (!blockOpen) continue;
      auto found = std::find(open.begin(), open.end(), tool->toolCallId);
      if (found == open.end()) continue;
      repaired.push_back(message);
      open.erase(found);
    } else {
      close();
      repaired.push_back(message);
    }
  }
  // Covers a history that ends while calls are still unanswered.
  close();
  if (repaired == history) return std::nullopt;
  return repaired;
}

}  // namespace tovik::agents
