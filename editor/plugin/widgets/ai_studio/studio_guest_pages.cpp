/*
 * Builds the right-hand pane's two pages over one guest bus. The layers page chooses its view
 * again on each build from the selection scope around it, while the inspector page is a plain
 * panel.
 */
#include "editor/plugin/widgets/ai_studio/studio_guest_pages.h"

#include "editor/plugin/widgets/editor_shell/edit_selection_scope.h"
#include "editor/widgets/element_details/element_details_panel.h"
#include "editor/widgets/guest_tree/guest_tree_view.h"
#include "editor/widgets/layers/layers_panel_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

quillon::ViewRef studioLayersPage(GuestInspectorBus& bus) {
  // The builder runs after this function has returned, so it captures a pointer and the bus must
  // outlive the view.
  GuestInspectorBus* shared = &bus;
  // Depending on the selection's scope rebuilds the page when edit mode comes or goes.
  return quillon::makeView<quillon::Builder>([shared](quillon::BuildContext& context) -> quillon::ViewRef {
    EditSelectionController* selection = EditSelectionScope::of(context);
    // A page with no scope above it counts as being outside edit mode.
    if (!selection || !selection->editMode()) return std::make_shared<GuestTreeView>(*shared);
    return std::make_shared<LayersPanelWidget>(*selection,
                                               editor_ui::EditorLocalizations::of(context).selectElementInPreview());
  });
}

quillon::ViewRef studioInspectorPage(GuestInspectorBus& bus) {
  return std::make_shared<GuestInspectorPanel>(bus);
}

}  // namespace tovik::editor
