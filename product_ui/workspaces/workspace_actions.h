#pragma once

#include <memory>
#include <string>

#include "base/async/lifetime.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/element.h"

namespace tovik::platform {
class WorkspaceController;
}

namespace tovik::product_ui {

// Where a workspace action came from: the screen's element for toasts and dialogs, valid while
// `alive` has not expired, and the texts of its interface language.
struct WorkspaceActionSite {
  quillon::BuildContext* context = nullptr;
  base::LifetimeToken alive;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::lookupEditorLocalizationsByName("en");
};

// Starts the workspace operation an action names ("select-workspace:", "rename-workspace:",
// "invite-member:", "create-workspace" and the rest) without waiting for it; afterwards, while the
// site is still shown, a toast tells of a refusal or confirms. True for every action of the area,
// even one whose argument is malformed; false for any other.
bool handleWorkspaceAction(const WorkspaceActionSite& site, platform::WorkspaceController& controller,
                           const std::string& action);

}  // namespace tovik::product_ui
