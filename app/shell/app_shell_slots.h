#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quillon {
class UrlRouter;
}

namespace tovik::app {

// What the app shell started last publishes, so that other parts navigate the studio's shell.
struct AppShellSlots {
  static inline std::shared_ptr<quillon::UrlRouter> activeRouter;
  static inline std::optional<std::string> initialRoutePath;
};

}  // namespace tovik::app
