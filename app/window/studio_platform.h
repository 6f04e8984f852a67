#pragma once

// The message link between the studio's toolkit side and its native side, one per process.

#include <functional>
#include <memory>
#include <string>

namespace quillon {
class BinaryMessenger;
}

namespace tovik::app {

class StudioPlatform {
 public:
  static constexpr const char* kWindowChannel = "tovik_editor_plugin/window";

  // The toolkit's end, on which channels are invoked.
  static std::shared_ptr<quillon::BinaryMessenger> toolkitMessenger();
  // The native end, on which the window host answers.
  static std::shared_ptr<quillon::BinaryMessenger> nativeMessenger();
  // Answers "maximizeWindow" on the window channel by calling `maximize`, and "setTitle" with a
  // {"title"} map by calling `setTitle` (when given).
  static void installWindowChannel(std::function<void()> maximize,
                                   std::function<void(const std::string& title)> setTitle = {});
};

}  // namespace tovik::app
