#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/services/binary_messenger.h"
#include "quillon/services/standard_message_codec.h"

namespace quillon {

// Named method calls over a messenger, encoded with the standard method codec.
class MethodChannel {
 public:
  // Called once with the outcome; `notImplemented` when nobody handles the method.
  using ResultCallback = std::function<void(const MethodResult& result, bool notImplemented)>;
  using Responder = std::function<void(std::optional<MethodResult>)>;  // nullopt: not implemented
  using CallHandler = std::function<void(const MethodCall& call, Responder respond)>;

  MethodChannel(std::shared_ptr<BinaryMessenger> messenger, std::string name);
  const std::string& name() const { return name_; }
  void invokeMethod(const std::string& method, EncodableValue arguments, ResultCallback callback = {});
  void setMethodCallHandler(CallHandler handler);

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  std::string name_;
};

}  // namespace quillon
