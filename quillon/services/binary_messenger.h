#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

using MessageBytes = std::vector<uint8_t>;
// Called once with the answer; nullopt when no handler took the message.
using BinaryReply = std::function<void(std::optional<MessageBytes>)>;
using BinaryMessageHandler = std::function<void(const MessageBytes& message, BinaryReply reply)>;

// One end of a message link between the toolkit and native code: messages sent here are
// handled by the handlers registered on the other end, per channel name.
class BinaryMessenger {
 public:
  // Two connected ends (the toolkit's and the plug-ins').
  static std::pair<std::shared_ptr<BinaryMessenger>, std::shared_ptr<BinaryMessenger>> createPair();

  void send(const std::string& channel, MessageBytes message, BinaryReply reply = {});
  // A null handler removes the channel's handler.
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler);
  bool hasHandler(const std::string& channel) const { return handlers_.count(channel) > 0; }

 private:
  std::map<std::string, BinaryMessageHandler> handlers_;
  std::weak_ptr<BinaryMessenger> peer_;
};

}  // namespace quillon
