/*
 * Carries method calls between the plug-in and the host's table of C functions. Each registered
 * channel has a ChannelHandler on the heap, whose raw pointer the host hands back to the
 * trampoline; this decodes the call or passes its bytes on, and answers through the reply token.
 * handlers_ owns these entries, so the host's pointer must be replaced or cleared before an entry
 * is freed. invokeMethod() and post() go the other way, from the plug-in to the host.
 */
#include "native/guesthost/host/plugin_host_messenger.h"

#include <utility>

namespace tovik::guesthost {

// One of `handler` and `encoded` is set, the other empty; the trampoline tests `encoded` first.
struct PluginHostMessenger::ChannelHandler {
  PluginHostMessenger* messenger;
  CallHandler handler;
  EncodedCallHandler encoded;
};

namespace {

void pluginHostMessengerTrampoline(void* handlerContext, const uint8_t* message, size_t size,
                                   void* replyToken) {
  auto* entry = static_cast<PluginHostMessenger::ChannelHandler*>(handlerContext);
  const TovikPluginHost& host = entry->messenger->host();
  // Every call is answered before the handler returns, so the token never outlives it.
  const auto reply = [&host, replyToken](std::optional<quillon::MethodResult> result) {
    // A null reply of size 0 means not implemented, while an error is a result and gets encoded.
    if (!result) {
      host.reply(host.context, replyToken, nullptr, 0);
      return;
    }
    const std::vector<uint8_t> bytes = quillon::StandardMethodCodec::encodeResult(*result);
    host.reply(host.context, replyToken, bytes.data(), bytes.size());
  };
  if (entry->encoded) {
    entry->encoded(std::span<const uint8_t>(message, size), reply);
    return;
  }
  std::optional<quillon::MethodCall> call;
  // Catching here keeps a codec error from unwinding into the host's callback. The call stays
  // empty and gets the same null reply as an unimplemented method.
  try {
    call = quillon::StandardMethodCodec::decodeMethodCall(std::vector<uint8_t>(message, message + size));
  } catch (const quillon::CodecError& error) {
    entry->messenger->log(std::string("guesthost: a channel message did not decode: ") + error.what());
  }
  if (!call) {
    host.reply(host.context, replyToken, nullptr, 0);
    return;
  }
  entry->handler(*call, reply);
}

void pluginHostMessengerRunTask(void* taskContext) {
  // Takes back the ownership post() released, so the task is freed even if it throws.
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(taskContext));
  (*task)();
}

}  // namespace

PluginHostMessenger::PluginHostMessenger(const TovikPluginHost& host) : host_(host) {}

PluginHostMessenger::~PluginHostMessenger() {
  // Runs before the members are destroyed, while the entries the host points to still exist.
  for (const auto& [channel, handler] : handlers_)
    host_.setMessageHandler(host_.context, channel.c_str(), nullptr, nullptr);
}

void PluginHostMessenger::setMethodCallHandler(const std::string& channel, CallHandler handler) {
  auto entry = std::make_unique<ChannelHandler>(ChannelHandler{this, std::move(handler), nullptr});
  // Registering comes before storing: if the channel already had a handler, the assignment below
  // frees the old entry, which the host must no longer point to.
  host_.setMessageHandler(host_.context, channel.c_str(), pluginHostMessengerTrampoline, entry.get());
  handlers_[channel] = std::move(entry);
}

void PluginHostMessenger::setEncodedCallHandler(const std::string& channel, EncodedCallHandler handler) {
  auto entry = std::make_unique<ChannelHandler>(ChannelHandler{this, nullptr, std::move(handler)});
  host_.setMessageHandler(host_.context, channel.c_str(), pluginHostMessengerTrampoline, entry.get());
  handlers_[channel] = std::move(entry);
}

void PluginHostMessenger::removeMethodCallHandler(const std::string& channel) {
  // The host lets go of the entry before erase() frees it.
  host_.setMessageHandler(host_.context, channel.c_str(), nullptr, nullptr);
  handlers_.erase(channel);
}

void PluginHostMessenger::invokeMethod(const std::string& channel, const std::string& method,
                                       quillon::EncodableValue arguments) {
  const std::vector<uint8_t> bytes =
      quillon::StandardMethodCodec::encodeMethodCall({method, std::move(arguments)});
  host_.send(host_.context, channel.c_str(), bytes.data(), bytes.size());
}

void PluginHostMessenger::post(std::function<void()> task) const {
  // The host's callback takes a plain pointer, so the task moves to the heap and belongs to
  // pluginHostMessengerRunTask; one that is never run is not freed.
  auto* owned = std::make_unique<std::function<void()>>(std::move(task)).release();
  host_.postToPlatformThread(host_.context, pluginHostMessengerRunTask, owned);
}

void PluginHostMessenger::log(const std::string& line) const {
  // The host may leave its log function null, and lines are then dropped.
  if (host_.log) host_.log(host_.context, line.c_str());
}

}  // namespace tovik::guesthost
