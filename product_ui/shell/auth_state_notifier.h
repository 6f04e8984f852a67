#pragma once

#include "base/async/stream_subscription.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {
class AuthCubit;
}

namespace tovik::product_ui {

// Tells its listeners of each new account state, so that views which follow change notifiers
// follow the sign-in state too.
class AuthStateNotifier : public quillon::ChangeNotifier {
 public:
  explicit AuthStateNotifier(platform::AuthCubit& auth);

 private:
  base::StreamSubscription states_;
};

// Two letters of the address's local part (Latin and Cyrillic letters only), upper case; "?"
// when it has none.
std::string accountInitials(const std::string& email);

}  // namespace tovik::product_ui
