#include "app/window/studio_platform.h"

#include <utility>

#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"

namespace tovik::app {
namespace {

using MessengerPair = std::pair<std::shared_ptr<quillon::BinaryMessenger>, std::shared_ptr<quillon::BinaryMessenger>>;

MessengerPair& messengers() {
  static MessengerPair pair = quillon::BinaryMessenger::createPair();
  return pair;
}

}  // namespace

std::shared_ptr<quillon::BinaryMessenger> StudioPlatform::toolkitMessenger() { return messengers().first; }

std::shared_ptr<quillon::BinaryMessenger> StudioPlatform::nativeMessenger() { return messengers().second; }

void StudioPlatform::installWindowChannel(std::function<void()> maximize,
                                          std::function<void(const std::string& title)> setTitle) {
  quillon::MethodChannel channel(nativeMessenger(), kWindowChannel);
  channel.setMethodCallHandler(
      [maximize = std::move(maximize), setTitle = std::move(setTitle)](
          const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
        if (call.method == "maximizeWindow") {
          maximize();
          respond(quillon::MethodResult::ok({}));
          return;
        }
        if (call.method == "setTitle" && setTitle) {
          const quillon::EncodableValue* title = call.arguments.find(quillon::EncodableValue("title"));
          const std::string* text = title ? title->get<std::string>() : nullptr;
          if (!text) {
            respond(quillon::MethodResult::error("bad-arguments", "setTitle needs a \"title\" text"));
            return;
          }
          setTitle(*text);
          respond(quillon::MethodResult::ok({}));
          return;
        }
        respond(std::nullopt);
      });
}

}  // namespace tovik::app
