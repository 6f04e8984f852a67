/*
 * Keeps the two joined ends of one messenger pair for the process, one for the toolkit and one for
 * the native side, and answers the window channel's maximize call on the native end.
 */
#include "app/entry/studio_platform.h"

#include <utility>

#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"

namespace tovik::app {
namespace {

using MessengerPair = std::pair<std::shared_ptr<quillon::BinaryMessenger>, std::shared_ptr<quillon::BinaryMessenger>>;

MessengerPair& messengers() {
  // Made on first use and shared by both accessors, so the ends match whichever is asked for
  // first.
  static MessengerPair pair = quillon::BinaryMessenger::createPair();
  return pair;
}

}  // namespace

std::shared_ptr<quillon::BinaryMessenger> StudioPlatform::toolkitMessenger() { return messengers().first; }

std::shared_ptr<quillon::BinaryMessenger> StudioPlatform::nativeMessenger() { return messengers().second; }

void StudioPlatform::installWindowChannel(std::function<void()> maximize) {
  quillon::MethodChannel channel(nativeMessenger(), kWindowChannel);
  channel.setMethodCallHandler([maximize = std::move(maximize)](const quillon::MethodCall& call,
                                                                 quillon::MethodChannel::Responder respond) {
    if (call.method != "maximizeWindow") {
      // Any other method gets an empty reply and leaves the window as it is.
      respond(std::nullopt);
      return;
    }
    maximize();
    respond(quillon::MethodResult::ok({}));
  });
}

}  // namespace tovik::app
