/*
 * Maps a message block to its view by testing its actual type against the three kinds that have
 * one, and gives null for the rest.
 */
#include "agent_chat/blocks/block_renderer_registry.h"

#include "agent_chat/blocks/orphan_result_block_widget.h"
#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/blocks/thinking_block_widget.h"
#include "agent_chat/chat_views.h"

namespace tovik::agent_chat {

quillon::ViewRef BlockRendererRegistry::buildBlock(quillon::BuildContext&,
                                                   const agents::AgentMessageBlockPtr& block) const {
  // The key comes from the block's id, so a rebuilt block can be matched to its existing view. The
  // id is read before any type test, so the block must not be null.
  const quillon::KeyRef key = views::key("block-" + block->id);
  if (auto text = std::dynamic_pointer_cast<const agents::AgentTextBlock>(block))
    return std::make_shared<TextBlockWidget>(std::move(text), key);
  if (auto thinking = std::dynamic_pointer_cast<const agents::AgentThinkingBlock>(block))
    return std::make_shared<ThinkingBlockWidget>(std::move(thinking), key);
  if (auto result = std::dynamic_pointer_cast<const agents::AgentToolResultBlock>(block))
    return std::make_shared<OrphanResultBlockWidget>(std::move(result), key);
  return nullptr;
}

}  // namespace tovik::agent_chat
