#pragma once

#include <functional>
#include <string>

#include "product_ui/workspaces/workspace_actions.h"
#include "quillon/views/view.h"

namespace tovik::platform {
class BillingController;
class PlatformAuthCubit;
class ReferralController;
class WorkspaceController;
}  // namespace tovik::platform

namespace tovik::product_ui {

// The account screen's dispatchers; any of them may be missing.
struct AccountDispatchers {
  platform::BillingController* billing = nullptr;
  platform::WorkspaceController* workspaces = nullptr;
  platform::ReferralController* referrals = nullptr;
  // The password, verification e-mail and sign-in actions of the settings document.
  platform::PlatformAuthCubit* auth = nullptr;
};

// Offers the action to billing, then workspaces, then referral, then the account's own actions;
// true when one of them took it.
bool dispatchAccountAction(const AccountDispatchers& dispatchers, const WorkspaceActionSite& site,
                           const std::string& action);

// Shows `child` (made with the handler it should send its actions to), taking the account actions
// before the enclosing handlers see them.
quillon::ViewRef accountActionsScope(
    AccountDispatchers dispatchers,
    std::function<quillon::ViewRef(std::function<bool(const std::string&)>)> child);

}  // namespace tovik::product_ui
