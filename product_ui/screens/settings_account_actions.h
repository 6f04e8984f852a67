#pragma once

#include <string>

#include "product_ui/workspaces/workspace_actions.h"

namespace tovik::platform {
class AuthCubit;
class PlatformAuthCubit;
}  // namespace tovik::platform

namespace tovik::product_ui {

// The settings document's own account actions, in this order: "account.password:" + [current,
// new] (changed only when both are given; the holder's state carries the outcome),
// "account.resend" (a toast tells whether the e-mail went, while the site shows),
// "settings-sign-in" and "settings-sign-out". True for each of them, also a malformed password
// payload, which goes no further; false for any other action.
bool handleSettingsAccountAction(const WorkspaceActionSite& site, platform::PlatformAuthCubit& auth,
                                 const std::string& action);

}  // namespace tovik::product_ui
