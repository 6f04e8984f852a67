#include "quillon/services/binary_messenger.h"

namespace quillon {

std::pair<std::shared_ptr<BinaryMessenger>, std::shared_ptr<BinaryMessenger>> BinaryMessenger::createPair() {
  auto a = std::make_shared<BinaryMessenger>();
  auto b = std::make_shared<BinaryMessenger>();
  a->peer_ = b;
  b->peer_ = a;
  return {a, b};
}

void BinaryMessenger::send(const std::string& channel, MessageBytes message, BinaryReply reply) {
  auto peer = peer_.lock();
  auto it = peer ? peer->handlers_.find(channel) : decltype(handlers_)::iterator{};
  if (!peer || it == peer->handlers_.end()) {
    if (reply) reply(std::nullopt);
    return;
  }
  // A copy: the handler may replace itself while it runs.
  BinaryMessageHandler handler = it->second;
  // A message is answered at most once, whatever the handler does.
  auto replied = std::make_shared<bool>(false);
  handler(message, [reply, replied](std::optional<MessageBytes> answer) {
    if (*replied) return;
    *replied = true;
    if (reply) reply(std::move(answer));
  });
}

void BinaryMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
  if (handler)
    handlers_[channel] = std::move(handler);
  else
    handlers_.erase(channel);
}

}  // namespace quillon
