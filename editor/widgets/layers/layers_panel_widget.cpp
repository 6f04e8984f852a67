/*
 * Shows the nodes published by an edit selection controller as a lazily built list, or a centred
 * icon with a text when there are none. The state subscribes to the controller, and each
 * notification rebuilds the panel from what the controller holds at that moment. Clicks travel the
 * other way: a row calls the controller with its artboard and element id, and the panel itself
 * stores no selection.
 */
#include "editor/widgets/layers/layers_panel_widget.h"

#include "editor/core/edit/edit_selection_controller.h"
#include "editor/widgets/layers/layer_row.h"
#include "editor/widgets/layers/layers_glyphs.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::ViewRef layersPanelEmpty(const std::string& text, const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.color = quillon::Color(colors.textMuted);
  return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(
      quillon::ViewList{layersStackGlyph(28, quillon::Color(colors.textFaint)),
                        quillon::makeView<quillon::SizedBox>(std::nullopt, 8.0),
                        quillon::makeView<quillon::Text>(text, style)},
      quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min}));
}

class LayersPanelWidgetState : public quillon::StateOf<LayersPanelWidget> {
 public:
  void initState() override { listen_(); }

  void didUpdateView(const quillon::View& oldView) override {
    // Only another controller needs a new subscription; a changed text is picked up by the next
    // build.
    if (static_cast<const LayersPanelWidget&>(oldView).selection != view().selection) listen_();
  }

  void dispose() override { listener_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto* theme = project::TovikEditorTheme::maybeOf(context);
    const project::TovikColors colors = theme ? theme->colors : project::TovikColors::dark;
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundSurface), content_(colors));
  }

 private:
  quillon::ViewRef content_(const project::TovikColors& colors) {
    EditSelectionController* selection = view().selection;
    if (!selection || selection->nodes().empty()) return layersPanelEmpty(view().emptyText, colors);
    // The rows keep the list they were built from: a later publication rebuilds the panel.
    auto nodes = std::make_shared<const EditSelectionController::Nodes>(selection->nodes());
    const std::optional<std::string> selectedId = selection->selectedId();
    // The artboard is fixed together with the rows, so a click addresses the artboard they came
    // from. Without one the scope is an empty string.
    const std::string scope = selection->artboardId().value_or(std::string());
    return quillon::ListView::builder(
        [nodes, selectedId, scope, selection, colors](quillon::BuildContext&, int index) -> quillon::ViewRef {
          // The list calls this later than build, so it reads the shared copy and not the
          // controller, whose nodes may have changed in number by then.
          const InspectorTreeNode& node = (*nodes)[static_cast<std::size_t>(index)];
          return quillon::makeView<LayerRow>(
              node, selectedId == node.id, colors,
              [selection, scope, id = node.id] { selection->requestSelect(scope, id); });
        },
        static_cast<int>(nodes->size()));
  }

  void listen_() {
    // The old subscription goes first, so a controller that was swapped out can no longer rebuild
    // this panel.
    listener_.reset();
    if (view().selection)
      listener_ = view().selection->addListener([this] {
        if (mounted()) setState([] {});
      });
  }

  quillon::ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<quillon::State> LayersPanelWidget::createState() const {
  return std::make_unique<LayersPanelWidgetState>();
}

}  // namespace tovik::editor
