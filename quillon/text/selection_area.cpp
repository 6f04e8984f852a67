/*
 * Turns pointer and key events over a subtree into one selection across its paragraphs and atoms.
 * The two ends are stored as a render object plus an offset. A handler collects the paragraphs
 * afresh from the render tree, resolves the stored ends against that collection, works out new
 * ones and passes them to select(), which stores and paints them. The pieces painted last are
 * remembered, so that the next pass can clear those that dropped out. A focus node brings the
 * shortcuts here, while typed text is handed on to a field.
 */
#include "quillon/text/selection_area.h"

#include <any>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/async/lifetime.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/material/popup_menu.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/services/clipboard.h"
#include "quillon/text/selectable_paragraphs.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/listener.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

// Carries no data: descendants ask only whether it exists, so an update of it has nothing to
// notify them of.
class SelectionAreaScope : public InheritedView {
 public:
  explicit SelectionAreaScope(ViewRef child) : InheritedView(std::move(child)) {}
  bool updateShouldNotify(const InheritedView&) const override { return false; }
};

// One end of the selection: a place in a paragraph or at an atom, which may have gone since.
struct SelectionEnd {
  // Not owned, and may dangle: test `alive` before dereferencing it.
  RenderObject* piece = nullptr;
  std::weak_ptr<const void> alive;
  // Has a meaning only for the selection's two ends; entries of highlighted_ leave it 0.
  int offset = 0;
};

enum class MenuChoice { copy, selectAll };

// Pointer handlers have no focus node's manager at hand, so the keyboard is reached through the
// binding; without a binding Shift counts as up.
bool shiftHeld() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  return binding && binding->focusManager().keyboard().isShiftPressed();
}

class SelectionAreaState : public StateOf<SelectionArea> {
 public:
  void dispose() override {
    // Ended first, so that a menu still open finds the token ended and leaves this object alone.
    lifetime_.end();
    highlight({}, std::nullopt, std::nullopt);
  }

  ViewRef build(BuildContext& context) override {
    // Kept in a field because highlight() runs from events, outside build().
    color_ = view().selectionColor.value_or(Theme::of(context).colorScheme.primary().withOpacity(0.4));
    auto listener = std::make_shared<Listener>(view().child);
    listener->behavior = HitTestBehavior::translucent;
    listener->onPointerDown = [this](const PointerEvent& e) { handleDown(e); };
    listener->onPointerMove = [this](const PointerEvent& e) { handleMove(e); };
    listener->onPointerUp = [this](const PointerEvent&) { dragging_ = false; };
    listener->onPointerCancel = [this](const PointerEvent&) { dragging_ = false; };
    auto focus = std::make_shared<Focus>(std::move(listener));
    focus->focusNode = &focusNode_;
    focus->skipTraversal = true;
    focus->onKeyEvent = [this](FocusNode& node, const KeyEvent& e) { return handleKey(node, e); };
    focus->onTextInput = [this](FocusNode& node, const TextInputEvent& e) { return handBackTyping(node, e); };
    return makeView<SelectionAreaScope>(std::move(focus));
  }

 private:
  // Indices are valid only within the collection they came from, so a handler takes one collection
  // and uses it for all its points.
  SelectableParagraphs paragraphs() const {
    const RenderObject* root = context().findRenderObject();
    return root ? SelectableParagraphs::collect(*root) : SelectableParagraphs{};
  }

  static std::optional<SelectionPoint> pointOf(const SelectableParagraphs& all, const SelectionEnd& end) {
    // Tested before the lookup by address, since a new render object could sit where a dead one
    // was.
    if (end.alive.expired()) return std::nullopt;
    const std::optional<std::size_t> index = all.indexOf(end.piece);
    if (!index) return std::nullopt;
    // The text may have become shorter since the end was stored: offset 12 in a paragraph now 5
    // long becomes 5.
    return SelectionPoint{*index, std::min(end.offset, all.length(*index))};
  }

  // The reverse of pointOf(): makes a point last beyond its collection. The index must come from
  // `all`.
  static SelectionEnd endAt(const SelectableParagraphs& all, SelectionPoint point) {
    RenderObject& piece = all.piece(point.index);
    return {&piece, piece.aliveToken(), point.offset};
  }

  void select(const SelectableParagraphs& all, SelectionPoint base, SelectionPoint extent) {
    base_ = endAt(all, base);
    extent_ = endAt(all, extent);
    highlight(all, base, extent);
  }

  void clear() {
    base_ = extent_ = {};
    highlight({}, std::nullopt, std::nullopt);
  }

  // Paints the selection into the paragraphs between its ends and takes it out of the others.
  void highlight(const SelectableParagraphs& all, std::optional<SelectionPoint> base,
                 std::optional<SelectionPoint> extent) {
    std::vector<SelectionEnd> now;
    std::unordered_set<const RenderObject*> kept;
    // With either end absent the loop does not run and `kept` stays empty, so each piece still
    // alive is cleared below; clear() and dispose() rely on this. If pieces 1 to 4 were painted
    // and the selection now spans 1 to 3, those three are painted again and only 4 is cleared.
    for (std::size_t i = 0; base && extent && i < all.size(); ++i) {
      const std::optional<TextRange> range = all.rangeIn(i, *base, *extent);
      if (!range) continue;
      RenderObject& piece = all.piece(i);
      SelectableParagraphs::paintSelection(piece, range, color_);
      now.push_back({&piece, piece.aliveToken(), 0});
      kept.insert(&piece);
    }
    // A dead piece is skipped before its pointer is followed; there is nothing left to unpaint.
    for (const SelectionEnd& was : highlighted_)
      if (!was.alive.expired() && !kept.count(was.piece))
        SelectableParagraphs::paintSelection(*was.piece, std::nullopt, color_);
    highlighted_ = std::move(now);
  }

  std::string selectedText() const {
    const SelectableParagraphs all = paragraphs();
    const std::optional<SelectionPoint> base = pointOf(all, base_), extent = pointOf(all, extent_);
    if (!base || !extent) return {};
    return all.textBetween(*base, *extent);
  }

  void handleDown(const PointerEvent& e) {
    // Comes first, so a secondary press leaves selection and focus as they are, even with the
    // primary button also down.
    if (e.buttons & kSecondaryButton) return openMenu(e.position);
    if (!(e.buttons & kPrimaryButton)) return;
    takeFocus(e.position);
    const SelectableParagraphs all = paragraphs();
    const std::optional<SelectionPoint> at = all.pointAt(e.position);
    if (!at) return clear();
    dragging_ = true;
    const std::optional<SelectionPoint> base = pointOf(all, base_);
    // Shift keeps the old base and moves only the far end. If the base's piece has gone, the press
    // starts a new, collapsed selection instead.
    if (shiftHeld() && base) return select(all, *base, *at);
    select(all, *at, *at);
  }

  // A field inside the area that holds the focus keeps it for a press on itself (which gave it
  // the focus); any other press in the area brings the keys here, and remembers where they were so
  // that typing can go back there.
  void takeFocus(Offset at) {
    FocusManager* manager = focusNode_.manager();
    FocusNode* primary = manager ? manager->primaryFocus() : nullptr;
    if (primary && primary != &focusNode_ && focusNode_.hasFocus() && primary->rect.contains(at)) return;
    // Stored only when another node held the focus, so a second press in the area does not forget
    // the field.
    if (primary && primary != &focusNode_) typedFrom_ = primary;
    focusNode_.requestFocus();
  }

  // Compares addresses and never follows `node`, so it may be asked about a node that no longer
  // exists.
  static bool inFocusTree(const FocusNode& root, const FocusNode* node) {
    if (&root == node) return true;
    for (const FocusNode* child : root.children())
      if (inFocusTree(*child, node)) return true;
    return false;
  }

  // Text typed while the area holds the keys (a selection is read, not edited) goes back to the
  // field the area took them from when that field is still there, else where the area's owner
  // says typing goes, and lands there.
  bool handBackTyping(FocusNode& node, const TextInputEvent& e) {
    FocusManager* manager = node.manager();
    if (!manager || !node.hasPrimaryFocus()) return false;
    // Forgotten as it is read: the field gets one attempt, whether or not it succeeds.
    FocusNode* back = std::exchange(typedFrom_, nullptr);
    // Only a node found in the live tree is touched: the one remembered may have gone since.
    if (back && inFocusTree(manager->rootScope(), back) && !back->isScope()) {
      back->requestFocus();
      // The request may not have taken effect; the event is sent on only once the field really has
      // the focus, so it does not come back to this node.
      if (back->hasPrimaryFocus() && manager->handleTextInput(e)) return true;
    }
    if (!view().focusTyping) return false;
    view().focusTyping();
    // The callback may have left the focus here; passing the event on then would lead straight
    // back into this method.
    return manager->primaryFocus() != &node && manager->handleTextInput(e);
  }

  void handleMove(const PointerEvent& e) {
    // dragging_ is set only by a press that hit text, and the button test stops a drag whose
    // release never arrived.
    if (!dragging_ || !(e.buttons & kPrimaryButton)) return;
    const SelectableParagraphs all = paragraphs();
    const std::optional<SelectionPoint> base = pointOf(all, base_);
    const std::optional<SelectionPoint> at = all.pointAt(e.position);
    if (base && at) select(all, *base, *at);
  }

  void selectAll() {
    const SelectableParagraphs all = paragraphs();
    if (!all.empty()) select(all, all.start(), all.end());
  }

  bool copy() const {
    const std::string text = selectedText();
    // Nothing selected leaves the clipboard as it was, and lets handleKey() report the key as
    // ignored.
    if (text.empty()) return false;
    Clipboard::setData(text);
    return true;
  }

  KeyEventResult handleKey(FocusNode& node, const KeyEvent& e) {
    if (e.kind == KeyEventKind::up) return KeyEventResult::ignored;
    FocusManager* manager = node.manager();
    if (!manager) return KeyEventResult::ignored;
    const HardwareKeyboard& keyboard = manager->keyboard();
    const bool control = keyboard.isControlPressed(), shift = keyboard.isShiftPressed();
    if (keyboard.isAltPressed() || keyboard.isMetaPressed()) return KeyEventResult::ignored;
    const LogicalKeyboardKey& key = e.logicalKey;
    if (control && !shift && key == keys::letter('a')) {
      selectAll();
      return KeyEventResult::handled;
    }
    if (control && !shift && key == keys::letter('c'))
      return copy() ? KeyEventResult::handled : KeyEventResult::ignored;
    // From here on only Shift without Control counts; plain arrows are left to others.
    if (!shift || control) return KeyEventResult::ignored;
    std::optional<SelectionStep> step;
    if (key == keys::arrowRight) step = SelectionStep::characterForward;
    if (key == keys::arrowLeft) step = SelectionStep::characterBackward;
    if (key == keys::arrowDown) step = SelectionStep::lineDown;
    if (key == keys::arrowUp) step = SelectionStep::lineUp;
    if (!step) return KeyEventResult::ignored;
    const SelectableParagraphs all = paragraphs();
    const std::optional<SelectionPoint> base = pointOf(all, base_), extent = pointOf(all, extent_);
    if (!base || !extent) return KeyEventResult::ignored;
    // The base stays put and the far end takes the step, so the selection can shrink, or turn
    // round past its base.
    select(all, *base, all.moved(*extent, *step));
    return KeyEventResult::handled;
  }

  void openMenu(Offset at) {
    // Read before the menu opens: Copy delivers this text even if the selection changes while the
    // menu is up.
    const std::string text = selectedText();
    std::vector<PopupMenuItem> items;
    items.push_back({MenuChoice::copy, makeView<Text>(view().copyLabel)});
    items.back().enabled = !text.empty();
    items.push_back({MenuChoice::selectAll, makeView<Text>(view().selectAllLabel)});
    base::detach(showMenu(context(), at, std::move(items))
                     .then([this, alive = lifetime_.token(), text](std::any chosen) {
                       // Casting through a pointer gives null rather than throwing when the menu
                       // closes without a choice.
                       const auto* choice = std::any_cast<MenuChoice>(&chosen);
                       // The menu may outlast this state, so the token is checked before any
                       // member is used.
                       if (!choice || alive.ended()) return;
                       if (*choice == MenuChoice::copy) Clipboard::setData(text);
                       if (*choice == MenuChoice::selectAll) selectAll();
                     }));
  }

  FocusNode focusNode_{"SelectionArea"};
  // Not owned, and may dangle; handBackTyping() looks it up in the focus tree before using it.
  FocusNode* typedFrom_ = nullptr;
  // The end that stays while dragging or extending; it may lie after extent_ in reading order.
  SelectionEnd base_;
  SelectionEnd extent_;
  // What the last highlight() painted, which is what the next one may have to clear.
  std::vector<SelectionEnd> highlighted_;
  Color color_;
  bool dragging_ = false;
  base::Lifetime lifetime_;
};

}  // namespace

std::unique_ptr<State> SelectionArea::createState() const { return std::make_unique<SelectionAreaState>(); }

bool SelectionArea::encloses(BuildContext& context) {
  return context.dependOnInheritedViewOfExactType<SelectionAreaScope>() != nullptr;
}

}  // namespace quillon
