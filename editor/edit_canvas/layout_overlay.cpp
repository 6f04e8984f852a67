/*
 * Draws selection, hover and drag marks over an artboard and turns pointer and key input into
 * editing operations. A pan takes one of three courses, chosen at its start: a padding handle, a
 * child moved within its stack, or a structural drag, which stays pending until the pointer has
 * travelled far enough. Updates send previews with a false commit flag, the release sends the
 * final call with true. Selection travels both ways through the selection controller, and a new
 * non-empty tree is searched for the selected or just dropped element, whose id and place may have
 * changed.
 */
#include "editor/edit_canvas/layout_overlay.h"

#include <cmath>

#include "base/async/lifetime.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/edit_canvas/layout_overlay_geometry.h"
#include "editor/edit_canvas/layout_overlay_painter.h"
#include "editor/edit_canvas/layout_overlay_text_editor.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {

namespace {

// How far a press on an element travels before it becomes a structural drag. A mouse's pan starts
// sooner, so with a mouse this threshold is the one the user feels.
constexpr double kOverlayDragStartDistance = 4;
// Fails the build if the pan slop grows past the threshold, which would then no longer be what
// decides.
static_assert(quillon::kPrecisePointerPanSlop <= kOverlayDragStartDistance);

quillon::HardwareKeyboard* overlayKeyboard() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  return binding ? &binding->focusManager().keyboard() : nullptr;
}

// Read at the moment of use, not at the start of a drag: Alt pressed midway takes effect at the
// next change of target or at the drop. Without a keyboard it counts as not held.
bool overlayAltHeld() {
  quillon::HardwareKeyboard* keyboard = overlayKeyboard();
  return keyboard && keyboard->isAltPressed();
}

class LayoutOverlayState : public quillon::StateOf<LayoutOverlay> {
 public:
  void initState() override {
    listenTo(view().selection);
    publishAfterFrame();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const LayoutOverlay&>(oldView);
    if (old.selection != view().selection) listenTo(view().selection);
    // Compares pointers, so a rebuild with the same list stops here, while a new list goes on even
    // if its content is equal.
    if (old.nodes == view().nodes) return;
    // The move is followed first: if it selects the dropped element, the re-anchoring after it
    // already works with an id and source from this tree. An empty list is passed over, so the
    // selection survives a moment without a tree.
    if (moved_ && !view().nodes->empty()) followMove();
    if (selected_ && !view().nodes->empty()) reanchor();
    publishAfterFrame();
  }

  void dispose() override {
    alive_.end();
    selectionListener_ = {};
    textEdit_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override;

 private:
  double scale() const { return overlayScale(view().contentSize, view().viewSize); }
  const OverlayNodes& nodes() const { return *view().nodes; }
  const LayoutOverlayOperations& ops() const { return view().operations; }
  bool activeDrag() const { return drag_ || paddingDrag_ || stackDrag_; }
  // Includes a press that has not yet become a drag, so that Escape can call it off. Hover and
  // cursor ask `activeDrag` instead and behave as usual until the drag begins.
  bool dragInProgress() const { return activeDrag() || pendingDrag_; }

  // The current request count is taken as already seen, so a request made before this overlay
  // began to listen is not carried out late.
  void listenTo(EditSelectionController* selection) {
    selectionListener_ = {};
    seenSelectRequest_ = selection ? selection->requestCount() : 0;
    if (selection) selectionListener_ = selection->addListener([this] { onSelectionChanged(); });
  }

  // Called while views are being created or updated; waiting for the end of the frame keeps the
  // controller's listeners from being told in the middle of that. A frame is requested because the
  // callback would otherwise depend on some other change causing one.
  void publishAfterFrame() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
      if (alive.alive() && mounted()) publishSelection();
    });
    binding->scheduler().scheduleFrame();
  }

  void publishSelection() {
    if (!view().selection) return;
    std::optional<std::string> id;
    if (selected_) id = selected_->id;
    view().selection->publish(view().scopeId, nodes(), id);
  }

  void select(std::optional<OverlaySelectedElement> element) {
    setState([&] { selected_ = std::move(element); });
    publishSelection();
  }

  // Null for a node without a source or a rectangle. A tap on such a node therefore clears the
  // selection, while `reanchor` and `followMove` keep the element they had.
  std::optional<OverlaySelectedElement> selectable(const InspectorTreeNode& node) const {
    std::optional<quillon::Rect> rect = overlayScaledRect(node, scale());
    if (!node.source || !rect) return std::nullopt;
    return OverlaySelectedElement{node.id, *node.source, *rect, node.name};
  }

  // Does two things: gives up the selection when another artboard holds the controller's, and
  // carries out a new selection request. The count is stored before the artboard is compared, so a
  // request for another artboard is used up here too, and before publishing, so a nested
  // notification finds nothing new. A request without an element id, or with one this tree lacks,
  // clears the selection.
  void onSelectionChanged() {
    EditSelectionController* selection = view().selection;
    if (!selection) return;
    if (selection->artboardId() && *selection->artboardId() != view().scopeId && selected_) {
      setState([&] { selected_.reset(); });
    }
    if (selection->requestCount() == seenSelectRequest_) return;
    seenSelectRequest_ = selection->requestCount();
    if (selection->requestArtboardId() != view().scopeId) return;
    std::optional<OverlaySelectedElement> found;
    if (selection->requestElementId()) {
      if (const InspectorTreeNode* node = overlayNodeById(nodes(), *selection->requestElementId())) {
        found = selectable(*node);
      }
    }
    setState([&] { selected_ = found; });
    if (selected_) focusNode_.requestFocus();
    publishSelection();
  }

  // No match clears the selection. A match that cannot be selected in this tree leaves the former
  // element in place, rectangle included.
  void reanchor() {
    std::optional<std::string> id = reanchorSelectedId(selected_->id, selected_->source, nodes());
    if (!id) {
      selected_.reset();
      return;
    }
    if (const InspectorTreeNode* node = overlayNodeById(nodes(), *id)) {
      if (std::optional<OverlaySelectedElement> element = selectable(*node)) selected_ = std::move(element);
    }
  }

  // After a drop the moved element is the selected one: a tree that shows it at its new place
  // gives its new id and source. Trees of the layout before the move keep waiting.
  void followMove() {
    const std::optional<std::size_t> index = overlayMovedNode(nodes(), *moved_);
    if (!index) {
      // The count starts at 0 on each drop: three trees without the element are waited out, the
      // fourth ends the wait.
      if (++movedWaits_ >= kMovedTreeWaits) moved_.reset();
      return;
    }
    moved_.reset();
    if (std::optional<OverlaySelectedElement> element = selectable(nodes()[*index])) selected_ = std::move(element);
  }

  void selectMoved(const OverlayDragSession& drag) {
    if (!dropTarget_) return;
    const OverlayDropAction action =
        overlayDropAction(dropTarget_, overlayAltHeld(), static_cast<bool>(ops().onDuplicateInto));
    // A duplicate leaves the original where it was and a cancelled drop moves nothing, so neither
    // is waited for.
    if (action.kind != OverlayDropKind::reorder && action.kind != OverlayDropKind::reparent) return;
    // Selected once the written tree shows it: its source before the move would name another
    // element to a key pressed while the write is on its way.
    moved_ = overlayMovedPlace(drag.source, (*drag.nodes)[drag.start].name, *dropTarget_, action);
    movedWaits_ = 0;
  }

  void onHover(quillon::Offset position) {
    if (activeDrag()) return;
    std::optional<std::size_t> index = overlayCandidateAt(nodes(), scale(), position);
    // Rebuilds on a change of element, not on each movement within one.
    if (index != hoverIndex_) setState([&] { hoverIndex_ = index; });
  }

  void onExit() {
    if (hoverIndex_) setState([&] { hoverIndex_.reset(); });
  }

  // Repeated taps on one spot step through the elements under it and stay at the last. With three
  // hits, four taps in place select hits 0, 1, 2 and 2. The distance of 6 is measured from the
  // previous tap, not the first, and without a selection the steps begin again at 0.
  void onTapUp(quillon::Offset point) {
    // The user has chosen anew; a tree arriving later must not move the selection to the element
    // dropped before.
    moved_.reset();
    std::vector<std::size_t> hits = overlayHitsAt(nodes(), scale(), point);
    if (hits.empty()) {
      lastTapPosition_.reset();
      tapDepth_ = 0;
      select(std::nullopt);
      return;
    }
    std::size_t k = 0;
    if (selected_ && lastTapPosition_ && (*lastTapPosition_ - point).distance() <= 6) {
      k = std::min(tapDepth_ + 1, hits.size() - 1);
    }
    tapDepth_ = k;
    lastTapPosition_ = point;
    select(selectable(nodes()[hits[k]]));
    focusNode_.requestFocus();
  }

  void onPanStart(quillon::Offset point) {
    focusNode_.requestFocus();
    moved_.reset();
    if (selected_ && selected_->name == "Padding") {
      // Tried before the elements under the pointer, since a handle of the selected padding may
      // lie over one that could be dragged itself.
      if (std::optional<PaddingSide> side = overlayHandleAt(selected_->rect, point)) {
        setState([&] { paddingDrag_ = OverlayPaddingDrag{selected_->source, *side, selected_->rect, {}}; });
        return;
      }
    }
    panOrigin_ = point;
    auto list = view().nodes;
    std::vector<int> parents = overlayParentIndices(*list);
    OverlayPanCandidates candidates = overlayPanCandidates(*list, parents, scale(), point);
    // The deeper candidate wins, and the stack child wins a tie: stack depth 7 against flex depth
    // 5, or 5 against 5, moves the child within its stack, 4 against 5 begins a structural drag.
    // The code below relies on a stack candidate having a source and a non-negative parent index.
    if (candidates.stack && (!candidates.flex || (*list)[*candidates.stack].depth >= (*list)[*candidates.flex].depth)) {
      const InspectorTreeNode& child = (*list)[*candidates.stack];
      std::optional<quillon::Rect> childRect = overlayContentRect(child);
      std::optional<quillon::Rect> stackRect =
          overlayContentRect((*list)[static_cast<std::size_t>(parents[*candidates.stack])]);
      if (childRect && stackRect) {
        setState([&] {
          // The start position relative to the stack, before scaling: a child at left 30 in a
          // stack at left 10 starts at 20. If either rectangle is missing, the flex candidate gets
          // its turn.
          stackDrag_ = OverlayStackDrag{*child.source, childRect->left - stackRect->left,
                                        childRect->top - stackRect->top, {}};
        });
        return;
      }
    }
    if (!candidates.flex) return;
    const std::size_t i = *candidates.flex;
    const InspectorTreeNode& node = (*list)[i];
    // The session shares ownership of the list it began with, so its indices stay valid when a
    // preview brings a new tree during the drag. Braces evaluate left to right, so `parents[i]` is
    // read before the vector is moved.
    OverlayDragSession session{*node.source, i, overlaySubtreeEnd(*list, i), parents[i], node.id, list,
                               std::move(parents)};
    pendingDrag_ = OverlayPendingDrag{point, std::move(session),
                                      overlayScaledRect(node, scale()).value_or(quillon::Rect::zero()), node.name};
  }

  void onPanUpdate(quillon::Offset point, quillon::Offset delta) {
    if (paddingDrag_) {
      // Travel adds up and the total is sent each time, so a preview stands for the whole change
      // since the start, not for one step. The painted marks do not depend on the travel, hence no
      // `setState` here.
      paddingDrag_->delta += delta;
      if (ops().onSetPadding) {
        ops().onSetPadding(paddingDrag_->source, overlayPadDelta(paddingDrag_->side, paddingDrag_->delta, scale()),
                           false);
      }
      return;
    }
    if (stackDrag_) {
      stackDrag_->delta += delta;
      if (ops().onStackMove) ops().onStackMove(stackDrag_->source, overlayStackPosition(*stackDrag_, scale()), false);
      return;
    }
    if (pendingDrag_ && !drag_) {
      // From an origin of (10, 10), a pointer at (12, 13) is about 3.6 away and waits; at (13, 14)
      // it is 5 away and the drag begins.
      if ((point - pendingDrag_->origin).distance() >= kOverlayDragStartDistance) startDrag(point);
      return;
    }
    if (!drag_) return;
    std::optional<OverlayDropTarget> target = overlayResolveTarget(*drag_, scale(), point, dropTarget_);
    const bool changed = target != dropTarget_;
    setState([&] {
      ghostOffset_ = point - panOrigin_;
      dropTarget_ = std::move(target);
    });
    // The ghost follows each update, but a preview is sent only for a different target, so the
    // document is not edited again for each movement over the same place.
    if (changed) fire(false);
  }

  // Turns the pending drag into the active one; emptying `pendingDrag_` is what sends later
  // updates on to the target search. The first `fire` is unconditional because there is no earlier
  // target to compare with.
  void startDrag(quillon::Offset point) {
    drag_ = std::move(pendingDrag_->drag);
    ghostRect_ = pendingDrag_->rect;
    ghostLabel_ = pendingDrag_->name;
    pendingDrag_.reset();
    dragStartPosition_ = point;
    // Measured from the start of the pan, not from where the threshold was passed, so the ghost
    // does not trail the pointer by that distance.
    ghostOffset_ = point - panOrigin_;
    setState([&] { dropTarget_ = overlayResolveTarget(*drag_, scale(), point, std::nullopt); });
    fire(false);
  }

  // Used for previews and for the drop, so both choose their action by the same rule. The
  // duplicate case calls its callback unchecked: `overlayDropAction` is told whether there is one
  // and has to answer accordingly. The first three cases also need `dropTarget_` to be set.
  void fire(bool commit) {
    const LayoutOverlayOperations& operations = ops();
    const OverlayDropAction action = drag_ ? overlayDropAction(dropTarget_, overlayAltHeld(),
                                                               static_cast<bool>(operations.onDuplicateInto))
                                           : OverlayDropAction{};
    switch (action.kind) {
      case OverlayDropKind::duplicateInto:
        operations.onDuplicateInto(drag_->source, dropTarget_->parentSource, action.to, commit);
        return;
      case OverlayDropKind::reparent:
        if (operations.onReparent) operations.onReparent(drag_->source, dropTarget_->parentSource, action.to, commit);
        return;
      case OverlayDropKind::reorder:
        if (operations.onReorder) operations.onReorder(dropTarget_->parentSource, action.from, action.to, commit);
        return;
      case OverlayDropKind::cancel:
        if (operations.onCancelPreview) operations.onCancelPreview();
        return;
    }
  }

  void onPanEnd() {
    if (paddingDrag_) {
      OverlayPaddingDrag done = *paddingDrag_;
      if (ops().onSetPadding) ops().onSetPadding(done.source, overlayPadDelta(done.side, done.delta, scale()), true);
      setState([&] { paddingDrag_.reset(); });
      return;
    }
    if (stackDrag_) {
      OverlayStackDrag done = *stackDrag_;
      if (ops().onStackMove) ops().onStackMove(done.source, overlayStackPosition(done, scale()), true);
      setState([&] { stackDrag_.reset(); });
      return;
    }
    if (drag_) {
      // Commit, remember, clear, in this order: the first two steps still read `drag_` and
      // `dropTarget_`, which the last one empties.
      fire(true);
      selectMoved(*drag_);
      setState([&] { clearStructuralDrag(); });
      return;
    }
    // The press did not reach the threshold, so no preview was sent and there is nothing to commit
    // or take back.
    if (pendingDrag_) setState([&] { pendingDrag_.reset(); });
  }

  void clearStructuralDrag() {
    drag_.reset();
    dropTarget_.reset();
    pendingDrag_.reset();
    ghostRect_.reset();
    ghostLabel_.reset();
    ghostOffset_ = {};
  }

  // The pointer may still be down afterwards. Further updates and the release then find no drag of
  // any kind and do nothing.
  void cancelDrag() {
    if (!dragInProgress()) return;
    if (ops().onCancelPreview) ops().onCancelPreview();
    setState([&] {
      clearStructuralDrag();
      paddingDrag_.reset();
      stackDrag_.reset();
    });
  }

  quillon::KeyEventResult onKey(const quillon::KeyEvent& event) {
    using quillon::KeyEventResult;
    namespace keys = quillon::keys;
    if (event.kind != quillon::KeyEventKind::down) return KeyEventResult::ignored;
    const quillon::LogicalKeyboardKey& key = event.logicalKey;
    // While text is edited, keys other than Escape are left alone; otherwise Backspace in the
    // editor would delete the element, and undo would act on the document instead of the typed
    // text.
    if (textEdit_) {
      if (key != keys::escape) return KeyEventResult::ignored;
      cancelTextEdit();
      return KeyEventResult::handled;
    }
    // Comes before the Escape that clears the selection: during a drag the first press ends the
    // drag and keeps the selection, a second one clears it.
    if (dragInProgress() && key == keys::escape) {
      cancelDrag();
      return KeyEventResult::handled;
    }
    quillon::HardwareKeyboard* keyboard = overlayKeyboard();
    const bool control = keyboard && keyboard->isControlPressed();
    const bool meta = keyboard && keyboard->isMetaPressed();
    if (key == keys::letter('z') && (control || meta)) {
      // The pointer is not null here, as `control` or `meta` could not be true without a keyboard.
      const bool redo = keyboard->isShiftPressed();
      const std::function<void()>& step = redo ? ops().onRedo : ops().onUndo;
      if (step) step();
      return KeyEventResult::handled;
    }
    if (!selected_) return KeyEventResult::ignored;
    if (key == keys::escape) {
      select(std::nullopt);
      return KeyEventResult::handled;
    }
    if (key == keys::deleteKey || key == keys::backspace) {
      if (ops().onDelete) ops().onDelete(selected_->source);
      // Deselected at once, because the edit can shift positions in the file and a second key
      // press would then use an outdated source.
      select(std::nullopt);
      return KeyEventResult::handled;
    }
    if (key == keys::letter('d') && control) {
      if (ops().onDuplicate) ops().onDuplicate(selected_->source);
      select(std::nullopt);
      return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
  }

  // Takes the element by value, as the selection can change while the answer is awaited. An
  // exception is treated like an empty answer: both open the source at the element's line instead
  // of an inline editor.
  base::Future<void> beginTextEdit(OverlaySelectedElement element) {
    const base::LifetimeToken alive = alive_.token();
    if (!ops().onBeginEdit) co_return;
    base::Future<std::optional<EditTarget>> asked = ops().onBeginEdit(element.source);
    std::optional<EditTarget> target;
    try {
      target = co_await asked;
    } catch (...) {
      target.reset();
    }
    // The state may have gone during the wait, so this comes before `ops()` or a member is used.
    if (alive.ended() || !mounted()) co_return;
    if (!target) {
      if (ops().onOpenSource) ops().onOpenSource(element.source.file, element.source.line);
      co_return;
    }
    setState([&] {
      textEdit_ = std::make_shared<OverlayTextEdit>(element.source, element.rect, target->text, target->label);
    });
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // The editor's focus node is of use only once the rebuild has put it in place, hence the
      // wait for the frame. The weak pointer lets an edit that was closed in the meantime go
      // unfocused.
      std::weak_ptr<quillon::FocusNode> focus = textEdit_->focus;
      binding->scheduler().addPostFrameCallback([focus](quillon::FrameDuration) {
        if (auto node = focus.lock()) node->requestFocus();
      });
    }
  }

  void commitTextEdit() {
    if (!textEdit_) return;
    // Moved out before the callback runs: a second commit triggered from inside it finds no edit
    // and returns, so the text is handed over once.
    std::shared_ptr<OverlayTextEdit> edit = std::move(textEdit_);
    if (ops().onCommitText) ops().onCommitText(edit->source, edit->controller->text());
    setState([] {});
  }

  void cancelTextEdit() {
    if (!textEdit_) return;
    setState([&] { textEdit_.reset(); });
  }

  // A press outside the editor accepts the typed text. The flag is used up by the press that set
  // it, so the next press is judged afresh.
  void onPointerDown() {
    // The inner listener of the editor has seen a press inside it first.
    if (pressInsideEditor_) {
      pressInsideEditor_ = false;
      return;
    }
    if (textEdit_) commitTextEdit();
  }

  std::shared_ptr<LayoutOverlayPainter> makePainter(quillon::BuildContext& context) const;
  quillon::ViewRef buildContextToolbar(const project::TovikEditorTheme& theme);
  quillon::ViewRef buildTextEditor(const project::TovikEditorTheme& theme);

  base::Lifetime alive_;
  quillon::ListenerHandle selectionListener_;
  std::optional<OverlaySelectedElement> selected_;
  // Where the element of the last drop will be in the written tree, until a tree shows it.
  std::optional<OverlayMovedPlace> moved_;
  int movedWaits_ = 0;
  // How many new trees may come before the written one; an undo or another edit ends the wait.
  static constexpr int kMovedTreeWaits = 4;
  std::optional<std::size_t> hoverIndex_;
  std::optional<OverlayPendingDrag> pendingDrag_;
  std::optional<OverlayDragSession> drag_;
  std::optional<OverlayDropTarget> dropTarget_;
  std::optional<OverlayPaddingDrag> paddingDrag_;
  std::optional<OverlayStackDrag> stackDrag_;
  quillon::Offset lastPanPoint_;
  std::shared_ptr<OverlayTextEdit> textEdit_;
  std::optional<quillon::Offset> lastTapPosition_;
  std::size_t tapDepth_ = 0;
  std::int64_t seenSelectRequest_ = 0;
  quillon::FocusNode focusNode_{"edit-overlay"};
  quillon::Offset panOrigin_;
  quillon::Offset dragStartPosition_;
  std::optional<quillon::Rect> ghostRect_;
  quillon::Offset ghostOffset_;
  std::optional<std::string> ghostLabel_;
  bool pressInsideEditor_ = false;
};

std::shared_ptr<LayoutOverlayPainter> LayoutOverlayState::makePainter(quillon::BuildContext& context) const {
  auto painter = std::make_shared<LayoutOverlayPainter>(project::TovikEditorTheme::of(context).colors);
  const double s = scale();
  painter->scale = s;
  if (drag_) painter->dropTarget = dropTarget_;
  if (view().highlightId) {
    if (const InspectorTreeNode* node = overlayNodeById(nodes(), *view().highlightId)) {
      painter->highlightRect = overlayScaledRect(*node, s);
    }
  }
  // The index may come from an earlier, longer tree: 10 out of 12 nodes is skipped when the
  // present tree has 8.
  if (!activeDrag() && hoverIndex_ && *hoverIndex_ < nodes().size()) {
    const InspectorTreeNode& hovered = nodes()[*hoverIndex_];
    if (!selected_ || selected_->id != hovered.id) {
      painter->hoverRect = overlayScaledRect(hovered, s);
      painter->hoverLabel = hovered.name;
    }
  }
  // During a structural drag the ghost stands in for the selection.
  if (selected_ && !drag_) {
    painter->selectedRect = selected_->rect;
    painter->selectedLabel = selected_->name;
    // A padding drag keeps the rectangle it began with, although previews may bring trees that
    // re-anchor the selection meanwhile.
    if (selected_->name == "Padding") painter->paddingRect = paddingDrag_ ? paddingDrag_->rect : selected_->rect;
  }
  if (drag_ && ghostRect_) {
    painter->ghostRect = ghostRect_->shift(ghostOffset_);
    painter->ghostLabel = ghostLabel_;
  }
  return painter;
}

quillon::ViewRef LayoutOverlayState::buildContextToolbar(const project::TovikEditorTheme& theme) {
  // Copied, so that the button edits the element it was shown for even if the selection has
  // changed by then.
  OverlaySelectedElement element = *selected_;
  const quillon::Offset origin = overlayToolbarOrigin(element.rect, view().viewSize);
  const base::LifetimeToken alive = alive_.token();
  auto toolbar = overlayContextToolbar(theme.colors, [this, alive, element] {
    if (alive.alive()) base::detach(beginTextEdit(element));
  });
  quillon::StackParentData at;
  at.left = origin.dx;
  at.top = origin.dy;
  return std::make_shared<quillon::Positioned>(at, toolbar);
}

quillon::ViewRef LayoutOverlayState::buildTextEditor(const project::TovikEditorTheme& theme) {
  const OverlayEditorPlacement place =
      overlayEditorPlacement(textEdit_->rect, textEdit_->label.has_value(), view().viewSize);
  auto editor = overlayTextEditorView(theme.colors, *textEdit_, [this] { commitTextEdit(); });
  auto inside = std::make_shared<quillon::Listener>(editor);
  // Opaque, so a press on an empty part of the editor also counts as inside and does not commit
  // the text.
  inside->behavior = quillon::HitTestBehavior::opaque;
  inside->onPointerDown = [this](const quillon::PointerEvent&) { pressInsideEditor_ = true; };
  quillon::StackParentData at;
  at.left = place.left;
  at.top = place.top;
  at.width = place.width;
  return std::make_shared<quillon::Positioned>(at, inside);
}

quillon::ViewRef LayoutOverlayState::build(quillon::BuildContext& context) {
  const project::TovikEditorTheme& theme = project::TovikEditorTheme::of(context);
  auto painted = quillon::makeView<quillon::CustomPaint>(makePainter(context), quillon::SizedBox::expand());
  auto hover = std::make_shared<quillon::MouseRegion>(painted);
  hover->onHover = [this](const quillon::PointerEvent& event) { onHover(event.localPosition); };
  hover->onExit = [this](const quillon::PointerEvent&) { onExit(); };
  hover->opaque = false;
  hover->cursor = activeDrag()  ? quillon::SystemMouseCursor::grabbing
                  : hoverIndex_ ? quillon::SystemMouseCursor::grab
                                : quillon::SystemMouseCursor::defer;
  auto gestures = std::make_shared<quillon::GestureDetector>(hover);
  // Takes presses across the whole area, also where the painter has drawn nothing; a tap on an
  // empty spot is what clears the selection.
  gestures->behavior = quillon::HitTestBehavior::opaque;
  gestures->onTapUp = [this](const quillon::TapDetails& details) { onTapUp(details.localPosition); };
  gestures->onPanStart = [this](const quillon::DragStartDetails& details) {
    lastPanPoint_ = details.localPosition;
    onPanStart(details.localPosition);
  };
  gestures->onPanUpdate = [this](const quillon::DragUpdateDetails& details) {
    // The travel in the overlay's own units: on a zoomed board a window pixel is not one of them.
    const quillon::Offset delta = details.localPosition - lastPanPoint_;
    lastPanPoint_ = details.localPosition;
    onPanUpdate(details.localPosition, delta);
  };
  gestures->onPanEnd = [this](const quillon::DragEndDetails&) { onPanEnd(); };

  // Later layers lie on top, so toolbar and editor get presses before the gesture area beneath
  // them.
  quillon::ViewList layers{quillon::Positioned::fill(gestures)};
  if (selected_ && selected_->name == "Text" && !drag_ && !textEdit_) layers.push_back(buildContextToolbar(theme));
  if (textEdit_) layers.push_back(buildTextEditor(theme));
  auto stack = quillon::makeView<quillon::Stack>(layers, quillon::AlignmentDirectional::topStart(),
                                                 quillon::StackFit::expand, quillon::Clip::none);
  // Wraps the whole stack to see presses on any layer, after the editor's own listener within it
  // has set its flag.
  auto presses = std::make_shared<quillon::Listener>(
      quillon::makeView<quillon::SizedBox>(view().viewSize.width, view().viewSize.height, stack));
  presses->onPointerDown = [this](const quillon::PointerEvent&) { onPointerDown(); };
  auto focus = std::make_shared<quillon::Focus>(presses);
  focus->focusNode = &focusNode_;
  focus->debugLabel = "edit-overlay";
  focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return onKey(event); };
  return focus;
}

}  // namespace

std::unique_ptr<quillon::State> LayoutOverlay::createState() const { return std::make_unique<LayoutOverlayState>(); }

}  // namespace tovik::editor
