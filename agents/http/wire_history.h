#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "agents/http/chat_message.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// One message with its JSON text as the request writes it. The text is written at its first
// read, on whichever thread reads it first; the message never changes after.
class WireText {
 public:
  explicit WireText(ChatMessage message);
  const ChatMessage& message() const { return message_; }
  const std::string& text() const;

 private:
  ChatMessage message_;
  mutable std::once_flag once_;
  mutable std::string text_;
};

using WireTexts = std::vector<std::shared_ptr<const WireText>>;

// The history in the form the request needs: each message's text is kept while the message stays
// as it was, so a turn writes only what it added rather than the whole history again.
class WireHistory {
 public:
  // The texts for `history` in order; a message that differs from the one kept at its place is
  // taken anew, with all after it.
  WireTexts texts(const std::vector<ChatMessage>& history);

 private:
  WireTexts kept_;
};

// The text writeCompactJson writes for `head` with its "messages" array holding `messages`.
std::string writeRequestBody(const base::Json& head, const WireTexts& messages);

}  // namespace tovik::agents
