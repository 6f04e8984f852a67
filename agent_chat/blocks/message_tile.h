#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/message_rows.h"
#include "agents/interface/agent_chat_message.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

class BlockRendererRegistry;

// Where the answers of a message's cards and its block toggles go.
struct MessageCallbacks {
  std::function<bool(const std::string& action)> onAction;
  std::function<void(const std::string&)> onPickOption;
  std::function<void(const std::string&)> onText;
  std::function<void(const std::vector<std::string>&)> onMulti;
  std::function<void(const std::vector<std::string>&)> onQuestions;
  std::function<void()> onApprovePlan;
  std::function<void(const std::string&)> onRefinePlan;
  std::function<void(const std::string& id, bool approved)> onDecideConsent;
  // "Always allow this command in this project" on a shell command's card.
  std::function<void(const std::string& id)> onAllowAlways;
};

// The look of agent messages: the active back end's label, initials and colour.
struct AgentBrand {
  std::optional<std::string> label;
  std::optional<std::string> initials;
  std::optional<std::uint32_t> color;
};
AgentBrand agentBrandOf(const std::string& backendId);

// The native tile of one message: its avatar, author and time; the user's bubble with the files
// sent, or the agent's blocks (text as Markdown, thinking, tool groups, results); then its cards.
class MessageTile : public quillon::StatelessView {
 public:
  MessageTile(agents::AgentChatMessagePtr message, MessageCallbacks callbacks, AgentBrand brand,
              quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        message(std::move(message)),
        callbacks(std::move(callbacks)),
        brand(std::move(brand)) {}
  agents::AgentChatMessagePtr message;
  MessageCallbacks callbacks;
  AgentBrand brand;
  // The ids whose groups show as chips: those of groups split around a picture too.
  ExpandedSet expanded;
  // The newest message while a turn runs: it may grow but not shrink, so the list does not jump.
  bool growOnly = false;
  // Picks the views of the message's text, thinking and lone result blocks; none: a registry of
  // the tile's own.
  std::shared_ptr<const BlockRendererRegistry> blockRegistry;
  // Takes a tap on a tool's thumbnail; none: the picture viewer opens.
  std::function<void(quillon::BuildContext&, const std::vector<std::uint8_t>&)> onOpenPicture;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::agent_chat
