#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_chat_message.h"

namespace tovik::agents {

// Grows one agent message of a back end's list while a reply streams. Every change puts a copy of
// the message at its place and then publishes once; the message's text and thinking text follow
// its blocks, a delta appended to them as to its block, so it costs what it adds; the end of the
// turn stops every streaming block.
class AgentMessageStreamer {
 public:
  AgentMessageStreamer(std::vector<AgentChatMessagePtr>& messages, std::function<void()> publish)
      : messages_(messages), publish_(std::move(publish)) {}

  // Appends an empty agent message that the next calls grow.
  void begin(const std::string& messageId, AgentChatMessage::Options options = {});
  // Appends a delta to the streaming text (thinking) block with this id, or opens one.
  void appendText(const std::string& blockId, const std::string& delta);
  void appendThinking(const std::string& blockId, const std::string& delta);
  // A tool call starts as running; `input` is a JSON object.
  void startTool(const std::string& blockId, const std::string& toolUseId, const std::string& toolName,
                 std::shared_ptr<const base::Json> input);
  // The result goes into the tool-use block with this id, or stands alone when there is none.
  void finishTool(const std::string& toolUseId, std::shared_ptr<const AgentToolResultBlock> result,
                  AgentToolStatus status);
  // Every block that still streams stops.
  void end();

 private:
  std::optional<std::size_t> position_() const;
  // Blocks whose texts are the message's as they were (a tool call came or ended, streaming
  // stopped): the joined texts stay, so a turn of many tool calls does not join its text again
  // for each of them.
  void replaceBlocks_(std::vector<AgentMessageBlockPtr> blocks);
  void put_(std::size_t position, AgentChatMessage::Changes changes);

  std::vector<AgentChatMessagePtr>& messages_;
  std::function<void()> publish_;
  std::string messageId_;
};

// True while any text or thinking block of the message streams.
bool isStreaming(const AgentChatMessage& message);

}  // namespace tovik::agents
