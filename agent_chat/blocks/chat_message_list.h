#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/blocks/message_tile.h"
#include "agent_chat/sections/credits_notices.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
class ScrollController;
}

namespace tovik::agent_chat {

class BlockRendererRegistry;

// The conversation, newest message at the bottom where the list starts, built lazily from there
// so a frame costs only the tiles in sight; an empty conversation shows what the chat is for.
class ChatMessageList : public quillon::StatelessView {
 public:
  explicit ChatMessageList(agents::AgentMessageList messages, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), messages(std::move(messages)) {}
  agents::AgentMessageList messages;
  std::shared_ptr<quillon::ScrollController> scrollController;
  std::shared_ptr<const BlockRendererRegistry> blockRegistry;
  MessageCallbacks callbacks;
  // Only the newest message gets it.
  std::optional<std::string> phase;
  AgentBrand brand;
  std::string markup;
  ChatMarkupLoader imports;
  ExpandedSet expanded;
  std::string agentId;
  std::function<void(quillon::BuildContext&, const std::vector<std::uint8_t>&)> onOpenPicture;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

inline constexpr const char* kEmptyChatText = "Ask the agent to analyze or modify your TOVIK code";

}  // namespace tovik::agent_chat
