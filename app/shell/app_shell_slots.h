#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {
class UrlRouter;
}

namespace tovik::app {

// What the app shell started last publishes, so that other parts navigate the studio's shell.
struct AppShellSlots {
  std::shared_ptr<quillon::UrlRouter> activeRouter;
  std::optional<std::string> initialRoutePath;
  // Child route pattern → parent route pattern, in the order the routes were walked.
  std::vector<std::pair<std::string, std::string>> stackedOver;
};

}  // namespace tovik::app
