#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/account_state.h"
#include "quillon/views/view.h"

namespace quillon {
class Listenable;
}
namespace tovik::platform {
class BillingController;
class PlatformAuthCubit;
}  // namespace tovik::platform

namespace tovik::product_ui {

// What the top bar's account menu shows of the account state.
struct AccountMenuSummary {
  bool known = false;
  std::string status;
  std::string initials;
  std::string displayName;
  // The stored accounts other than the current one, in their order.
  std::vector<std::string> others;
  bool needsReauth = false;
};
AccountMenuSummary accountMenuSummary(const platform::AccountState& state,
                                      const std::vector<std::string>& stored,
                                      const editor_ui::EditorLocalizations& texts);

struct AccountMenuEntry {
  std::string value;
  std::string label;
  bool operator==(const AccountMenuEntry&) const = default;
};
// A known account: reauth (when needed), one "switch:" per other account, add, profile,
// settings, signout. A guest: signin, signup, settings.
std::vector<AccountMenuEntry> accountMenuEntries(const AccountMenuSummary& summary,
                                                 const editor_ui::EditorLocalizations& texts);

// The plan line of a known account, and whether its payment failed; none without a subscription.
struct PlanLine {
  std::string text;
  bool pastDue = false;
};
std::optional<PlanLine> accountPlanLine(const platform::BillingController& billing,
                                        const editor_ui::EditorLocalizations& texts);

// Runs a chosen entry: switching, signing in or out, registering, or "/settings".
void runAccountMenuEntry(const std::string& value, platform::PlatformAuthCubit& auth);

// The avatar with the initials opening the menu; rebuilt on each account state and plan change.
quillon::ViewRef accountMenu(platform::PlatformAuthCubit& auth, quillon::Listenable* authStates,
                             platform::BillingController* billing);

}  // namespace tovik::product_ui
