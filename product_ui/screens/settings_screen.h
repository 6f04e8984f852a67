#pragma once

#include <string>

#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/account_actions.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

struct SettingsScreenInputs {
  AccountDispatchers account;
  MarkupLoader loadMarkup;
  // The platform's host, named on the account panel.
  std::string platformName;
};

// The settings screen: "chrome/settings" started on the route's "section" (its "startSection",
// keyed by it), over the native page; "dialog=create" with a new section opens the document's
// "create-workspace" dialog once the document is ready. Its account, billing, workspace and
// referral actions are taken before the shell's.
quillon::ViewRef settingsScreen(const SettingsScreenInputs& inputs);

}  // namespace tovik::product_ui
