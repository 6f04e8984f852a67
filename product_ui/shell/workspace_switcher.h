#pragma once

#include "quillon/views/view.h"

namespace quillon {
class Listenable;
}
namespace tovik::platform {
class PlatformAuthCubit;
class WorkspaceController;
}  // namespace tovik::platform

namespace tovik::product_ui {

// The value of the switcher menu's entry that creates a workspace.
inline constexpr const char* kCreateWorkspaceEntry = "__create__";

// The sidebar's workspace switcher: without workspaces a call to action ("Create workspace" when
// signed in, else "Sign in"), otherwise the current workspace opening a menu of every workspace
// and "Create workspace". It follows the controller and the account's states.
quillon::ViewRef workspaceSwitcher(platform::WorkspaceController& workspaces, platform::PlatformAuthCubit* auth,
                                   quillon::Listenable* authStates);

}  // namespace tovik::product_ui
