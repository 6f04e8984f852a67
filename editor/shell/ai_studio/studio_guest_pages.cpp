/*
 * Builds the two right-hand pages as views that choose their content each time they build. Both
 * read the edit selection from the build context: in live mode they show a native view fed by the
 * guest's bus, and in edit mode they put a markup document over a native view, if a loader was
 * given. Actions from the document come back through the surface's onAction callback.
 */
#include "editor/shell/ai_studio/studio_guest_pages.h"

#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor/widgets/element_details/element_details_panel.h"
#include "editor/widgets/guest_tree/guest_tree_view.h"
#include "editor/widgets/layers/layers_action.h"
#include "editor/widgets/layers/layers_panel_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

quillon::ViewRef studioLayersPage(GuestInspectorBus& bus, StudioMarkupLoader loadMarkup,
                                  std::function<void(const std::string&)> onLayersAction) {
  // The builder runs after this call has returned and holds the bus by address, so the bus must
  // outlive the page.
  GuestInspectorBus* shared = &bus;
  // Depending on the selection's scope rebuilds the page when edit mode comes or goes.
  return quillon::makeView<quillon::Builder>(
      [shared, loadMarkup, onLayersAction](quillon::BuildContext& context) -> quillon::ViewRef {
        EditSelectionController* selection = EditSelectionScope::of(context);
        // No selection in scope counts as live mode. The test must also come before the native
        // list below, which dereferences the selection.
        if (!selection || !selection->editMode()) return std::make_shared<GuestTreeView>(*shared);
        quillon::ViewRef native = std::make_shared<LayersPanelWidget>(
            *selection, editor_ui::EditorLocalizations::of(context).selectElementInPreview());
        if (!loadMarkup) return native;
        auto surface = std::make_shared<ChromeSurface>([loadMarkup] { return loadMarkup("chrome/layers"); },
                                                       [native](quillon::BuildContext&) { return native; },
                                                       "chrome/layers.tovik");
        surface->importLoader = loadMarkup;
        surface->onAction = [onLayersAction](const std::string& action) -> std::optional<bool> {
          return handleLayersAction(action, onLayersAction);
        };
        return surface;
      });
}

quillon::ViewRef studioInspectorPage(GuestInspectorBus& bus, StudioMarkupLoader loadMarkup,
                                     InspectorRegistryProvider registry) {
  GuestInspectorBus* shared = &bus;
  return quillon::makeView<quillon::Builder>([shared, loadMarkup,
                                              registry](quillon::BuildContext& context) -> quillon::ViewRef {
    // Unlike the layers page, one native panel serves both modes: it is shown alone, or handed to
    // the surface through its second builder.
    quillon::ViewRef native = std::make_shared<GuestInspectorPanel>(*shared);
    EditSelectionController* selection = EditSelectionScope::of(context);
    EditSessionController* session = EditSessionScope::of(context);
    // Edit mode alone isn't enough: the action handler dereferences both selection and session, so
    // if either is absent the native panel stays.
    if (!loadMarkup || !selection || !session || !selection->editMode()) return native;
    auto surface = std::make_shared<ChromeSurface>([loadMarkup] { return loadMarkup("chrome/inspector"); },
                                                   [native](quillon::BuildContext&) { return native; },
                                                   "chrome/inspector.tovik");
    surface->importLoader = loadMarkup;
    // The registry provider is copied, but selection and session are held as plain pointers, so
    // they must live as long as the surface can send actions.
    surface->onAction = [registry, selection, session](const std::string& action) -> std::optional<bool> {
      return handleInspectorAction(
          action, [session](const std::string& key) { session->toggleGroup(key); }, registry, *selection,
          *session);
    };
    return surface;
  });
}

}  // namespace tovik::editor
