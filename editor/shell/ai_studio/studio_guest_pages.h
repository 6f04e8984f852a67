#pragma once

#include <functional>
#include <string>

#include "editor/properties/property_actions.h"
#include "editor/shell/ai_studio/studio_markup_loader.h"
#include "quillon/views/view.h"

namespace tovik::editor {

class GuestInspectorBus;

// The right-hand pane's layers page: the guest's element tree, or in edit mode the layers of the
// selected artboard, read from the shell's canvas selection.
// While the preview is in edit mode, the layers document over the native layers list, its
// actions going to `onLayersAction`; otherwise the guest's own tree.
quillon::ViewRef studioLayersPage(GuestInspectorBus& bus, StudioMarkupLoader loadMarkup,
                                  std::function<void(const std::string&)> onLayersAction);

// The right-hand pane's inspector page: the running app's variables and saved data; while the
// preview is in edit mode, the inspector document over them, its actions checked and applied
// to the selected element through the canvas's edit session.
quillon::ViewRef studioInspectorPage(GuestInspectorBus& bus, StudioMarkupLoader loadMarkup = nullptr,
                                     InspectorRegistryProvider registry = nullptr);

}  // namespace tovik::editor
