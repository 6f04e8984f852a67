#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"

namespace tovik::preview_engine {
namespace {

std::unique_ptr<EmbeddedQuillonChannel>& embeddedQuillonChannelSlot() {
  static std::unique_ptr<EmbeddedQuillonChannel> slot;
  return slot;
}

}  // namespace

EmbeddedQuillonChannel::EmbeddedQuillonChannel(std::shared_ptr<quillon::BinaryMessenger> messenger)
    : channel_(std::move(messenger), "embedded_quillon") {}

void EmbeddedQuillonChannel::install(std::shared_ptr<quillon::BinaryMessenger> messenger) {
  quillon::MethodChannel::CallHandler handler;
  if (embeddedQuillonChannelSlot()) handler = embeddedQuillonChannelSlot()->handler_;
  embeddedQuillonChannelSlot() = std::unique_ptr<EmbeddedQuillonChannel>(new EmbeddedQuillonChannel(std::move(messenger)));
  if (handler) embeddedQuillonChannelSlot()->setCallHandler(std::move(handler));
}

EmbeddedQuillonChannel& EmbeddedQuillonChannel::instance() {
  if (!embeddedQuillonChannelSlot()) throw std::logic_error("the engine channel is not installed");
  return *embeddedQuillonChannelSlot();
}

base::Future<quillon::EncodableValue> EmbeddedQuillonChannel::invoke(const std::string& method,
                                                                    quillon::EncodableValue arguments) {
  auto promise = std::make_shared<base::Promise<quillon::EncodableValue>>();
  base::Future<quillon::EncodableValue> answer = promise->future();
  channel_.invokeMethod(method, std::move(arguments),
                        [promise, method](const quillon::MethodResult& result, bool notImplemented) {
                          if (promise->isCompleted()) return;
                          if (notImplemented) {
                            promise->setError(std::make_exception_ptr(EmbeddedQuillonMissingPlugin(method)));
                          } else if (!result.success) {
                            promise->setError(std::make_exception_ptr(EmbeddedQuillonPlatformError(
                                result.errorCode, result.errorMessage.value_or(""))));
                          } else {
                            promise->setValue(result.value);
                          }
                        });
  return answer;
}

void EmbeddedQuillonChannel::setCallHandler(quillon::MethodChannel::CallHandler handler) {
  handler_ = handler;
  channel_.setMethodCallHandler(std::move(handler));
}

}  // namespace tovik::preview_engine
