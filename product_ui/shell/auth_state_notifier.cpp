/*
 * Turns account states into plain change notifications, and gets a bare address's initials by
 * putting it into an otherwise default account state.
 */
#include "product_ui/shell/auth_state_notifier.h"

#include "platform/client/account_model/auth_cubit.h"

namespace tovik::product_ui {
AuthStateNotifier::AuthStateNotifier(platform::AuthCubit& auth)
    : states_(auth.states().listen([this](const platform::AccountState&) { notifyListeners(); })) {}

std::string accountInitials(const std::string& email) {
  platform::AccountState state;
  state.email = email;
  return state.initials();
}

}  // namespace tovik::product_ui
