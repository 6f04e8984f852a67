#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "base/async/future.h"

namespace tovik::editor {

// The pictures of the chat by "chat-image/" key: a file attached to a user message
// ("chat-image/att-" + message id + "-" + index) or the picture a tool returned ("chat-image/" +
// result block id). Found bytes are kept for the life of the store, so a picture stays viewable
// after its turn ended and after its panel closed; failures are not kept.
class ChatImageStore {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // The messages to search, panel after panel.
  using MessagesSource = std::function<std::vector<agents::AgentChatMessagePtr>()>;

  explicit ChatImageStore(MessagesSource messages) : messages_(std::move(messages)) {}

  base::Future<std::optional<Bytes>> bytesFor(const std::string& key);
  // The attached file's name (after its last path separator); none for any other key.
  std::optional<std::string> nameFor(const std::string& key) const;

  static constexpr const char* kPrefix = "chat-image/";

 private:
  std::optional<Bytes> find_(const std::string& id);
  std::optional<Bytes> attachmentBytes_(const std::string& rest) const;
  std::optional<Bytes> toolPicture_(const std::string& id) const;

  MessagesSource messages_;
  std::map<std::string, Bytes> cache_;
};

// The picture key of a "chat:image:" action, or none.
std::optional<std::string> chatImagePathFromAction(const std::string& action);

}  // namespace tovik::editor
