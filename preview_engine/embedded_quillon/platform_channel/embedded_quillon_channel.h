#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/async/future.h"
#include "quillon/services/encodable_value.h"
#include "quillon/services/method_channel.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::preview_engine {

// A call on the engine channel that the guest host answered with an error.
class EmbeddedQuillonPlatformError : public std::runtime_error {
 public:
  EmbeddedQuillonPlatformError(std::string code, std::string message)
      : std::runtime_error(code + ": " + message), code(std::move(code)), message(std::move(message)) {}
  std::string code;
  std::string message;
};

// No native handler took the call: the guest host library is not loaded.
class EmbeddedQuillonMissingPlugin : public std::runtime_error {
 public:
  explicit EmbeddedQuillonMissingPlugin(const std::string& method)
      : std::runtime_error("no native handler for " + method + " on embedded_quillon") {}
};

// The studio's end of the method channel "embedded_quillon" to the guest host plug-in. One
// per process; the program installs it on the toolkit's messenger once.
class EmbeddedQuillonChannel {
 public:
  // A handler set before stays in place on the new messenger.
  static void install(std::shared_ptr<quillon::BinaryMessenger> messenger);
  // Throws std::logic_error before `install`.
  static EmbeddedQuillonChannel& instance();
  // False while no guest host was loaded to install it.
  static bool installed();

  // One call; its answer's value, or the error the host gave.
  base::Future<quillon::EncodableValue> invoke(const std::string& method, quillon::EncodableValue arguments);
  // A call the host makes, the handler's to take apart: a guest's answer may be large.
  using CallHandler =
      std::function<void(quillon::MethodCall& call, quillon::MethodChannel::Responder respond)>;
  // The one handler of calls the host makes ("guestEvent").
  void setCallHandler(CallHandler handler);

 private:
  explicit EmbeddedQuillonChannel(std::shared_ptr<quillon::BinaryMessenger> messenger);
  std::shared_ptr<quillon::BinaryMessenger> messenger_;
  quillon::MethodChannel channel_;
  CallHandler handler_;
};

}  // namespace tovik::preview_engine
