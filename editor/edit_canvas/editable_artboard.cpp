/*
 * Stacks a layout overlay on an artboard and feeds it: a reported tree is stored with its size,
 * the rebuild hands both to a new overlay view, and a layout builder adds the size available on
 * screen.
 */
#include "editor/edit_canvas/editable_artboard.h"

#include "base/async/lifetime.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor {

namespace {

class EditableArtboardState : public quillon::StateOf<EditableArtboard> {
 public:
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // A copy, because the view's artboard is const and its callback has to be replaced; the
    // original callback still runs, ahead of the state change.
    auto shown = std::make_shared<InProcessArtboard>(*view().artboard);
    const base::LifetimeToken alive = alive_.token();
    ArtboardTreeCallback reported = view().artboard->onTree;
    shown->onTree = [this, alive, reported](const std::vector<InspectorTreeNode>& tree, quillon::Size size) {
      if (reported) reported(tree, size);
      // Checked after the outer callback, which may have led to this state being disposed, and
      // before a member is touched.
      if (alive.ended() || !mounted()) return;
      setState([&] {
        // A new list per report: the overlay compares lists by pointer to notice a new tree.
        nodes_ = std::make_shared<const OverlayNodes>(tree);
        contentSize_ = size;
      });
    };
    auto layer = std::make_shared<LayoutOverlay>(view().scopeId, view().operations, view().selection);
    layer->nodes = nodes_;
    layer->contentSize = contentSize_;
    layer->highlightId = view().highlightId;
    auto overlay = std::make_shared<quillon::LayoutBuilder>(
        [layer](quillon::BuildContext&, const quillon::BoxConstraints& constraints) {
          auto sized = std::make_shared<LayoutOverlay>(*layer);
          sized->viewSize = {constraints.maxWidth, constraints.maxHeight};
          return quillon::ViewRef(sized);
        });
    return quillon::makeView<quillon::Stack>(quillon::ViewList{shown, quillon::Positioned::fill(overlay)});
  }

 private:
  base::Lifetime alive_;
  OverlayNodeList nodes_ = std::make_shared<const OverlayNodes>();
  std::optional<quillon::Size> contentSize_;
};

}  // namespace

std::unique_ptr<quillon::State> EditableArtboard::createState() const {
  return std::make_unique<EditableArtboardState>();
}

}  // namespace tovik::editor
