/*
 * Grows a reply inside a list of immutable messages. begin appends an empty agent message and
 * remembers its id; each later call looks that id up again, builds a new block list and swaps in a
 * copied message through put_, which publishes. When the id is no longer in the list, the call
 * changes and publishes nothing. The list is held by reference, so it must outlive the streamer.
 * Text is kept twice, in the blocks and joined on the message, and a delta updates both in the
 * same copy so that listeners see them agree.
 */
#include "agents/interface/agent_message_streamer.h"

#include <algorithm>
#include <string_view>

namespace tovik::agents {
namespace {

// The blocks with `delta` after the streaming block of this id, or in a new one at their end.
template <class Block>
std::vector<AgentMessageBlockPtr> appendDelta(const std::vector<AgentMessageBlockPtr>& blocks,
                                              const std::string& blockId, std::string_view delta) {
  // Copies the pointers, not the blocks, so the message already published keeps its own list
  // unchanged.
  std::vector<AgentMessageBlockPtr> grown = blocks;
  for (AgentMessageBlockPtr& block : grown) {
    const auto* typed = dynamic_cast<const Block*>(block.get());
    // A stopped block with this id is passed over, so a late delta opens a new block rather than
    // reviving it.
    if (typed && typed->id == blockId && typed->streaming) {
      block = typed->copyWith(true, typed->text.appended(delta));
      return grown;
    }
  }
  grown.push_back(std::make_shared<const Block>(blockId, ReplyText(delta), true));
  return grown;
}

// Gives nullopt when no block is of this kind, as opposed to an empty text from an empty block.
template <class Block>
std::optional<ReplyText> joinedText(const std::vector<AgentMessageBlockPtr>& blocks) {
  std::optional<ReplyText> joined;
  for (const AgentMessageBlockPtr& block : blocks) {
    if (const auto* typed = dynamic_cast<const Block*>(block.get()))
      joined = joined ? joined->appended(typed->text) : typed->text;
  }
  return joined;
}

// The joined text of the blocks of this kind after `delta` came to the one with this id: one
// block's own text when it stands alone, the joined text so far with the delta after it when
// the block is the last of its kind, else all of them joined again.
template <class Block>
ReplyText grownJoin(const std::vector<AgentMessageBlockPtr>& blocks, const std::string& blockId,
                    const ReplyText& joined, std::string_view delta) {
  const Block* last = nullptr;
  std::size_t count = 0;
  for (const AgentMessageBlockPtr& block : blocks) {
    if (const auto* typed = dynamic_cast<const Block*>(block.get())) {
      last = typed;
      ++count;
    }
  }
  // The delta is already in this block, since appendDelta ran first; appending it again would
  // double it.
  if (count == 1) return last->text;
  // Here joined is still the text before the delta. With a block "Hi" and a newer one just opened
  // by " all", "Hi" becomes "Hi all" without reading the earlier blocks' texts.
  if (last && last->id == blockId) return joined.appended(delta);
  // The delta went into a block with others after it, so it belongs in the middle: "ab" and "c"
  // with "x" added to the first give "abxc".
  return joinedText<Block>(blocks).value_or(ReplyText());
}

}  // namespace

// Tool blocks don't count: a message whose only activity is a running tool call gives false.
bool isStreaming(const AgentChatMessage& message) {
  return std::any_of(message.blocks->begin(), message.blocks->end(), [](const AgentMessageBlockPtr& block) {
    if (const auto* text = dynamic_cast<const AgentTextBlock*>(block.get())) return text->streaming;
    if (const auto* thinking = dynamic_cast<const AgentThinkingBlock*>(block.get()))
      return thinking->streaming;
    return false;
  });
}

void AgentMessageStreamer::begin(const std::string& messageId, AgentChatMessage::Options options) {
  messageId_ = messageId;
  messages_.push_back(
      std::make_shared<const AgentChatMessage>(messageId, AgentMessageRole::agent, "", std::move(options)));
  publish_();
}

std::optional<std::size_t> AgentMessageStreamer::position_() const {
  auto found = std::find_if(messages_.begin(), messages_.end(),
                            [this](const AgentChatMessagePtr& message) { return message->id == messageId_; });
  if (found == messages_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - messages_.begin());
}

// Leaves the text fields of the changes unset, so call it only when no block's text differs.
void AgentMessageStreamer::replaceBlocks_(std::vector<AgentMessageBlockPtr> blocks) {
  const std::optional<std::size_t> position = position_();
  if (!position) return;
  AgentChatMessage::Changes changes;
  changes.blocks = shareList(std::move(blocks));
  put_(*position, std::move(changes));
}

void AgentMessageStreamer::put_(std::size_t position, AgentChatMessage::Changes changes) {
  // The copy is complete before the assignment lets go of the old message, and publishing comes
  // last so that listeners find the new one.
  messages_[position] = messages_[position]->copyWith(std::move(changes));
  publish_();
}

void AgentMessageStreamer::appendText(const std::string& blockId, const std::string& delta) {
  const std::optional<std::size_t> position = position_();
  if (!position) return;
  // The list's pointer keeps this message alive until put_ swaps it, so everything read from it
  // must be used before that.
  const AgentChatMessage& message = *messages_[*position];
  AgentChatMessage::Changes changes;
  std::vector<AgentMessageBlockPtr> blocks = appendDelta<AgentTextBlock>(*message.blocks, blockId, delta);
  changes.text = grownJoin<AgentTextBlock>(blocks, blockId, message.text, delta);
  changes.blocks = shareList(std::move(blocks));
  put_(*position, std::move(changes));
}

void AgentMessageStreamer::appendThinking(const std::string& blockId, const std::string& delta) {
  const std::optional<std::size_t> position = position_();
  if (!position) return;
  const AgentChatMessage& message = *messages_[*position];
  AgentChatMessage::Changes changes;
  std::vector<AgentMessageBlockPtr> blocks = appendDelta<AgentThinkingBlock>(*message.blocks, blockId, delta);
  changes.thinkingText = grownJoin<AgentThinkingBlock>(blocks, blockId, message.thinkingText.value_or(ReplyText()), delta);
  changes.blocks = shareList(std::move(blocks));
  put_(*position, std::move(changes));
}

void AgentMessageStreamer::startTool(const std::string& blockId, const std::string& toolUseId,
                                     const std::string& toolName, std::shared_ptr<const base::Json> input) {
  const std::optional<std::size_t> position = position_();
  if (!position) return;
  std::vector<AgentMessageBlockPtr> blocks = *messages_[*position]->blocks;
  // An input that isn't an object throws here, before the message is replaced or anything is
  // published.
  blocks.push_back(std::make_shared<const AgentToolUseBlock>(blockId, toolUseId, toolName, std::move(input),
                                                             AgentToolStatus::running));
  replaceBlocks_(std::move(blocks));
}

void AgentMessageStreamer::finishTool(const std::string& toolUseId,
                                      std::shared_ptr<const AgentToolResultBlock> result,
                                      AgentToolStatus status) {
  const std::optional<std::size_t> position = position_();
  if (!position) return;
  std::vector<AgentMessageBlockPtr> blocks = *messages_[*position]->blocks;
  auto found = std::find_if(blocks.begin(), blocks.end(), [&toolUseId](const AgentMessageBlockPtr& block) {
    const auto* use = dynamic_cast<const AgentToolUseBlock*>(block.get());
    return use && use->toolUseId == toolUseId;
  });
  // The static_cast needs no check because the search matched only tool-use blocks. A null result
  // keeps whatever result the block had.
  if (found != blocks.end()) {
    *found = static_cast<const AgentToolUseBlock&>(**found).copyWith(status, std::move(result));
  } else {
    blocks.push_back(std::move(result));
  }
  replaceBlocks_(std::move(blocks));
}

void AgentMessageStreamer::end() {
  const std::optional<std::size_t> position = position_();
  // Skips the copy and the publish when nothing streams, so a second call has no effect.
  if (!position || !isStreaming(*messages_[*position])) return;
  std::vector<AgentMessageBlockPtr> blocks = *messages_[*position]->blocks;
  for (AgentMessageBlockPtr& block : blocks) {
    if (const auto* text = dynamic_cast<const AgentTextBlock*>(block.get()); text && text->streaming) {
      block = text->copyWith(false);
    } else if (const auto* thinking = dynamic_cast<const AgentThinkingBlock*>(block.get());
               thinking && thinking->streaming) {
      block = thinking->copyWith(false);
    }
  }
  replaceBlocks_(std::move(blocks));
}

}  // namespace tovik::agents
