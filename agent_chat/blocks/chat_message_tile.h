#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "agent_chat/blocks/message_tile.h"
#include "agent_chat/sections/credits_notices.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// A message whose text passes this stays in its native tile after its turn: the native text
// block read it a segment at a time as it came, where the document would read and lay out the
// whole of it on every build.
inline constexpr std::size_t kDocumentMessageBytes = 64 * 1024;

// One message of the list, drawn by the message document when it has one and no turn runs on
// it, else by the native tile; an agent message with nothing in it yet takes no room.
class ChatMessageTile : public quillon::StatelessView {
 public:
  ChatMessageTile(agents::AgentChatMessagePtr message, MessageCallbacks callbacks, AgentBrand brand,
                  std::string markup, ExpandedSet expanded, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        message(std::move(message)),
        callbacks(std::move(callbacks)),
        brand(std::move(brand)),
        markup(std::move(markup)),
        expanded(std::move(expanded)) {}
  agents::AgentChatMessagePtr message;
  MessageCallbacks callbacks;
  AgentBrand brand;
  // The message document's text; empty while it is unread or missing.
  std::string markup;
  ExpandedSet expanded;
  // Only for the newest message while a turn runs.
  std::optional<std::string> phase;
  // The registered agent the consent row names.
  std::string agentId;
  // Where the document's imports are read.
  ChatMarkupLoader imports;
  // The native tile's block views and its thumbnails' taps (see MessageTile).
  std::shared_ptr<const BlockRendererRegistry> blockRegistry;
  std::function<void(quillon::BuildContext&, const std::vector<std::uint8_t>&)> onOpenPicture;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// True for an agent message with no text, blocks, thinking or cards yet.
bool chatMessageIsBlank(const agents::AgentChatMessage& message);

// "#AARRGGBB" of `argb` with its alpha times `opacity`.
std::string chatColorText(std::uint32_t argb, double opacity = 1.0);

inline constexpr const char* kChatMessageDocument = "chrome/chat_message.tovik";

}  // namespace tovik::agent_chat
