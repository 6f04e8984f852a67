#pragma once

#include <functional>
#include <string>

#include "agent_chat/sections/credits_notices.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// The composer document "chrome/components/chat/composer", which reads the chat's state through
// its own data element; every action it sends goes to `onAction`. Without the document it
// shows one line saying so.
class ChatComposerSurface : public quillon::StatelessView {
 public:
  ChatComposerSurface(ChatMarkupLoader markup, std::function<bool(const std::string&)> onAction)
      : markup(std::move(markup)), onAction(std::move(onAction)) {}
  ChatMarkupLoader markup;
  std::function<bool(const std::string&)> onAction;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The id of the document's message field, through which the chat pastes into it.
inline constexpr const char* kComposerFieldId = "chatComposer";

}  // namespace tovik::agent_chat
