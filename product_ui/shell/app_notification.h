#pragma once

#include <chrono>
#include <string>

namespace tovik::product_ui {

// One in-app notification of the top bar's bell.
struct AppNotification {
  std::string id;
  std::string title;
  std::string body;
  std::chrono::system_clock::time_point time;
  // Run through the shell when the notification is opened; empty for none.
  std::string action;
  bool read = false;

  bool operator==(const AppNotification&) const = default;
};

}  // namespace tovik::product_ui
