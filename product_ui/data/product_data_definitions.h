#pragma once

#include <functional>
#include <memory>

#include "product_ui/data/product_data_element.h"

namespace tovik::editor {
class KeymapController;
}
namespace tovik::platform {
class AuthCubit;
class BillingController;
class ReferralController;
class WorkspaceController;
}  // namespace tovik::platform

namespace tovik::product_ui {

class AiShellController;
class AuthStateNotifier;
class NotificationsController;

// "NavData": the shown destinations as rows of route, icon, label, active, badge and action.
ProductDataDefinition navDataDefinition(AiShellController& controller);
// "HostPlatformData": the system's name and its modifier labels.
ProductDataDefinition hostPlatformDataDefinition();
// "KeymapData": the key map's bindings with their capture and reset actions.
ProductDataDefinition keymapDataDefinition(std::function<std::shared_ptr<editor::KeymapController>()> keymap);
// "TopbarData": the account, the other accounts, the model, notifications and theme.
ProductDataDefinition topbarDataDefinition(AiShellController& controller, platform::AuthCubit& auth,
                                           AuthStateNotifier& states, NotificationsController& notifications);
// "SidebarData": the workspaces and what the workspace area offers.
ProductDataDefinition sidebarDataDefinition(platform::WorkspaceController& workspaces,
                                            platform::AuthCubit& auth, AuthStateNotifier& states);
// "BillingData": the subscription, plans, packs, credits, payments and a plan change under way.
ProductDataDefinition billingDataDefinition(platform::BillingController& billing);
// "ReferralData": the referral standing, the partner's balances and lists, the requisites.
ProductDataDefinition referralDataDefinition(platform::ReferralController& referrals);
// "ImageGalleryData": no gallery is kept, so always empty.
ProductDataDefinition imageGalleryDataDefinition();

// The operating system's name in lower case ("linux").
std::string hostPlatformName();

}  // namespace tovik::product_ui
