#pragma once

#include "agents/interface/agent_message_block.h"
#include "quillon/views/element.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

// Chooses the native view of one prose block of a message: a text block, a thinking block or a
// result standing alone; any other block has none. The chat panel makes one and hands it to every
// native tile.
class BlockRendererRegistry {
 public:
  // Null for a block without a view of its own (tool calls become groups or pictures).
  quillon::ViewRef buildBlock(quillon::BuildContext& context, const agents::AgentMessageBlockPtr& block) const;
};

}  // namespace tovik::agent_chat
