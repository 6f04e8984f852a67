#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "product_ui/shell/app_notification.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

// The in-app notifications, newest first. Nothing expires and there is no limit.
class NotificationsController : public quillon::ChangeNotifier {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  explicit NotificationsController(Clock now = [] { return std::chrono::system_clock::now(); })
      : now_(std::move(now)) {}

  // A copy: later changes do not show through it.
  std::vector<AppNotification> items() const { return items_; }
  int unread() const;

  // Replaces any notification of the same id with a new unread one at the front.
  void post(const std::string& id, const std::string& title, const std::string& body = "",
            const std::string& action = "");
  // Tells listeners only when an unread notification of that id was marked.
  void markRead(const std::string& id);
  void markAllRead();

 private:
  Clock now_;
  std::vector<AppNotification> items_;
};

}  // namespace tovik::product_ui
