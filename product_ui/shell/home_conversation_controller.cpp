/*
 * Holds the home conversation's state and tells listeners when a call changes it.
 */
#include "product_ui/shell/home_conversation_controller.h"

namespace tovik::product_ui {

void HomeConversationController::open(const std::string& id, const std::string& prompt) {
  // Reopening the same pair still goes through after a refusal, so that the refusal is cleared.
  if (id_ == id && prompt_ == prompt && !refusal_) return;
  refusal_.reset();
  id_ = id;
  prompt_ = prompt;
  notifyListeners();
}

void HomeConversationController::refuse(const std::string& reason) {
  refusal_ = reason;
  notifyListeners();
}

// Leaves refusal_ standing; open() clears it.
void HomeConversationController::close() {
  if (!id_) return;
  id_.reset();
  prompt_.clear();
  notifyListeners();
}

void HomeConversationController::setHomeVisible(bool visible) {
  if (homeVisible_ == visible) return;
  homeVisible_ = visible;
  notifyListeners();
}

}  // namespace tovik::product_ui
