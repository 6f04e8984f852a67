#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "native/plugin_host/tovik_plugin_host.h"
#include "quillon/services/standard_message_codec.h"

namespace tovik::guesthost {

// Method channels and platform-thread tasks over the handle the program gave the library.
class PluginHostMessenger {
 public:
  // nullopt: not implemented.
  using Responder = std::function<void(std::optional<quillon::MethodResult>)>;
  using CallHandler = std::function<void(const quillon::MethodCall& call, Responder respond)>;
  // Takes a call still encoded, for a handler that only passes it on.
  using EncodedCallHandler = std::function<void(std::span<const uint8_t> message, Responder respond)>;

  explicit PluginHostMessenger(const TovikPluginHost& host);
  ~PluginHostMessenger();
  PluginHostMessenger(const PluginHostMessenger&) = delete;
  PluginHostMessenger& operator=(const PluginHostMessenger&) = delete;

  void setMethodCallHandler(const std::string& channel, CallHandler handler);
  void setEncodedCallHandler(const std::string& channel, EncodedCallHandler handler);
  void removeMethodCallHandler(const std::string& channel);
  // A method call on `channel` to the toolkit's side; no answer is awaited.
  void invokeMethod(const std::string& channel, const std::string& method, quillon::EncodableValue arguments);
  // Any thread.
  void post(std::function<void()> task) const;
  void log(const std::string& line) const;
  const TovikPluginHost& host() const { return host_; }

  // One channel's handler as the handle's trampoline sees it.
  struct ChannelHandler;

 private:
  TovikPluginHost host_;
  std::map<std::string, std::unique_ptr<ChannelHandler>> handlers_;
};

}  // namespace tovik::guesthost
