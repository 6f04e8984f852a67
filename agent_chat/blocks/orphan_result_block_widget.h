#pragma once

#include <memory>

#include "agents/interface/agent_message_block.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// A tool result standing in a message without its call: a card with an error or result mark and
// the result's picture or text.
class OrphanResultBlockWidget : public quillon::StatelessView {
 public:
  explicit OrphanResultBlockWidget(std::shared_ptr<const agents::AgentToolResultBlock> block,
                                   quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), block(std::move(block)) {}
  std::shared_ptr<const agents::AgentToolResultBlock> block;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

inline constexpr double kOrphanResultMaxWidth = 460;

}  // namespace tovik::agent_chat
