/*
 * Keeps notifications in one vector and tells listeners after a change to it. The unread count is
 * computed from the items on each call, so there is no separate counter to keep in step.
 */
#include "product_ui/shell/notifications_controller.h"

#include <algorithm>

namespace tovik::product_ui {

int NotificationsController::unread() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const AppNotification& item) { return !item.read; }));
}

void NotificationsController::post(const std::string& id, const std::string& title, const std::string& body,
                                   const std::string& action) {
  // Erasing first keeps ids unique, which markRead relies on because it stops at the first match.
  std::erase_if(items_, [&](const AppNotification& item) { return item.id == id; });
  items_.insert(items_.begin(), AppNotification{id, title, body, now_(), action, false});
  notifyListeners();
}

void NotificationsController::markRead(const std::string& id) {
  auto found =
      std::find_if(items_.begin(), items_.end(), [&](const AppNotification& item) { return item.id == id; });
  // An unknown id or an already read item ends here, without waking listeners.
  if (found == items_.end() || found->read) return;
  found->read = true;
  notifyListeners();
}

void NotificationsController::markAllRead() {
  if (unread() == 0) return;
  for (AppNotification& item : items_) item.read = true;
  notifyListeners();
}

}  // namespace tovik::product_ui
