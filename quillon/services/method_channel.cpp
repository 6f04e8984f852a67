/*
 * Turns method calls into bytes for a messenger and the answering bytes into results. A call is
 * encoded, sent under the channel's name, decoded by the wrapper around the other end's handler,
 * and answered through the messenger's reply. Zero bytes can stand for "not implemented" because
 * an encoded result holds at least its envelope byte.
 */
#include "quillon/services/method_channel.h"

namespace quillon {

MethodChannel::MethodChannel(std::shared_ptr<BinaryMessenger> messenger, std::string name)
    : messenger_(std::move(messenger)), name_(std::move(name)) {}

void MethodChannel::invokeMethod(const std::string& method, EncodableValue arguments, ResultCallback callback) {
  // The arguments go once encoded: a large answer is not held twice while it is sent.
  MessageBytes message = StandardMethodCodec::encodeMethodCall({method, std::move(arguments)});
  messenger_->send(name_, std::move(message),
                   [callback](std::optional<MessageBytes> reply) {
                     if (!callback) return;
                     // An empty reply means the other side has no such method.
                     if (!reply || reply->empty()) return callback(MethodResult{}, true);
                     try {
                       callback(StandardMethodCodec::decodeResult(*reply), false);
                     } catch (const CodecError& e) {
                       callback(MethodResult::error("codec-error", e.what()), false);
                     }
                   });
}

void MethodChannel::setMethodCallHandler(CallHandler handler) {
  if (!handler) {
    messenger_->setMessageHandler(name_, nullptr);
    return;
  }
  // Captures the handler and not `this`, so the registration keeps working after the channel
  // object is gone.
  messenger_->setMessageHandler(name_, [handler](const MessageBytes& message, BinaryReply reply) {
    MethodCall call;
    try {
      call = StandardMethodCodec::decodeMethodCall(message);
    } catch (const CodecError& e) {
      // The caller hears of a malformed call as an error; the handler sees only calls that
      // decoded.
      reply(StandardMethodCodec::encodeResult(MethodResult::error("malformed-call", e.what())));
      return;
    }
    handler(call, [reply](std::optional<MethodResult> result) {
      reply(result ? StandardMethodCodec::encodeResult(*result) : MessageBytes{});
    });
  });
}

}  // namespace quillon
