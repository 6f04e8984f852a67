#include "editor/services/app_update/quit_for_update.h"

#include "app/window/studio_platform.h"
#include "quillon/services/method_channel.h"

namespace tovik::editor {

base::Future<void> quitForUpdate(std::shared_ptr<quillon::BinaryMessenger> windowMessenger,
                                 std::function<void()> requiredExit) {
  auto asked = std::make_shared<base::Promise<void>>();
  base::Future<void> closing = asked->future();
  if (!windowMessenger) {
    requiredExit();
    return closing;
  }
  quillon::MethodChannel channel(std::move(windowMessenger), app::StudioPlatform::kWindowChannel);
  channel.invokeMethod("closeWindow", quillon::EncodableValue(),
                       [asked, requiredExit = std::move(requiredExit)](const quillon::MethodResult& result,
                                                                       bool notImplemented) {
                         if (!notImplemented && result.success) {
                           asked->setValue();
                           return;
                         }
                         requiredExit();
                       });
  return closing;
}

}  // namespace tovik::editor
