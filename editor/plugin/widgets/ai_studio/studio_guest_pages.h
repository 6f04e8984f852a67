#pragma once

#include "quillon/views/view.h"

namespace tovik::editor {

class GuestInspectorBus;

// The right-hand pane's layers page: the guest's element tree, or in edit mode the layers of the
// selected artboard, read from the shell's canvas selection.
quillon::ViewRef studioLayersPage(GuestInspectorBus& bus);

// The right-hand pane's inspector page: the running app's variables and saved data.
quillon::ViewRef studioInspectorPage(GuestInspectorBus& bus);

}  // namespace tovik::editor
