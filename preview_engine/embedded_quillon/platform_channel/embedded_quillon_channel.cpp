/*
 * Keeps one process-wide channel object and carries calls both ways between the studio and the
 * guest host. Outgoing calls go through the method channel and come back as a future holding
 * either the value or one of two exception types. Incoming calls bypass the method channel: a raw
 * message handler decodes them and passes them to the single call handler. `install` has to run
 * before `instance`; a later `install` replaces the object and carries the call handler over.
 */
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"

#include "quillon/services/binary_messenger.h"

namespace tovik::preview_engine {
namespace {

constexpr char kEmbeddedQuillonChannelName[] = "embedded_quillon";

std::unique_ptr<EmbeddedQuillonChannel>& embeddedQuillonChannelSlot() {
  static std::unique_ptr<EmbeddedQuillonChannel> slot;
  return slot;
}

}  // namespace

EmbeddedQuillonChannel::EmbeddedQuillonChannel(std::shared_ptr<quillon::BinaryMessenger> messenger)
    : messenger_(messenger), channel_(std::move(messenger), kEmbeddedQuillonChannelName) {}

void EmbeddedQuillonChannel::install(std::shared_ptr<quillon::BinaryMessenger> messenger) {
  CallHandler handler;
  // Copied out first, because the assignment below destroys the old channel together with its
  // `handler_`.
  if (embeddedQuillonChannelSlot()) handler = embeddedQuillonChannelSlot()->handler_;
  embeddedQuillonChannelSlot() =
      std::unique_ptr<EmbeddedQuillonChannel>(new EmbeddedQuillonChannel(std::move(messenger)));
  if (handler) embeddedQuillonChannelSlot()->setCallHandler(std::move(handler));
}

EmbeddedQuillonChannel& EmbeddedQuillonChannel::instance() {
  if (!embeddedQuillonChannelSlot()) throw std::logic_error("the engine channel is not installed");
  return *embeddedQuillonChannelSlot();
}

bool EmbeddedQuillonChannel::installed() { return embeddedQuillonChannelSlot() != nullptr; }

base::Future<quillon::EncodableValue> EmbeddedQuillonChannel::invoke(const std::string& method,
                                                                     quillon::EncodableValue arguments) {
  // Shared with the reply callback, which may run long after this method has returned.
  auto promise = std::make_shared<base::Promise<quillon::EncodableValue>>();
  base::Future<quillon::EncodableValue> answer = promise->future();
  channel_.invokeMethod(method, std::move(arguments),
                        [promise, method](const quillon::MethodResult& result, bool notImplemented) {
                          // A promise is settled once, so a second reply to the same call is
                          // dropped.
                          if (promise->isCompleted()) return;
                          if (notImplemented) {
                            promise->setError(std::make_exception_ptr(EmbeddedQuillonMissingPlugin(method)));
                          } else if (!result.success) {
                            // A missing message becomes empty text: code "busy" without one gives
                            // the exception text "busy: ".
                            promise->setError(std::make_exception_ptr(EmbeddedQuillonPlatformError(
                                result.errorCode, result.errorMessage.value_or(""))));
                          } else {
                            promise->setValue(result.value);
                          }
                        });
  return answer;
}

void EmbeddedQuillonChannel::setCallHandler(CallHandler handler) {
  // Kept in addition to the messenger's copy so that `install` can move it to another messenger.
  handler_ = handler;
  if (!handler) {
    messenger_->setMessageHandler(kEmbeddedQuillonChannelName, nullptr);
    return;
  }
  // Decoded here rather than by the method channel, so that the handler owns the call.
  messenger_->setMessageHandler(
      kEmbeddedQuillonChannelName,
      [handler = std::move(handler)](const quillon::MessageBytes& message, quillon::BinaryReply reply) {
        quillon::MethodCall call;
        try {
          call = quillon::StandardMethodCodec::decodeMethodCall(message);
        } catch (const quillon::CodecError& e) {
          // A message that cannot be decoded is still answered, with an error, and does not reach
          // the handler.
          reply(quillon::StandardMethodCodec::encodeResult(
              quillon::MethodResult::error("malformed-call", e.what())));
          return;
        }
        // A handler that gives no result is answered with an empty message, which does not pass
        // through the codec.
        handler(call, [reply](std::optional<quillon::MethodResult> result) {
          reply(result ? quillon::StandardMethodCodec::encodeResult(*result) : quillon::MessageBytes{});
        });
      });
}

}  // namespace tovik::preview_engine
