/*
 * Connects a text controller, a focus node and a render object into an editable text. Key, pointer
 * and text input events are turned into a new `TextEditingValue`, which `userUpdate` records for
 * undo and stores in the controller; the controller's listener then rebuilds the view. The render
 * object answers questions about layout, such as which offset lies under a point, so the handlers
 * bring build and layout up to date before asking. The caret's blink bypasses the rebuild and goes
 * to the render object directly.
 */
#include "quillon/editing/editable_text.h"

#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/text/utf8.h"
#include "quillon/editing/text_editing_history.h"
#include "quillon/editing/text_editing_operations.h"
#include "quillon/editing/text_input_client.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/binding.h"
#include "quillon/views/listener.h"
#include "quillon/views/media_query.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {

// Gives one mark for each UTF-16 unit, not for each character: "a😀" has three units and shows
// three marks. Caret and selection offsets can then be used on either text unchanged.
std::string obscuredText(const std::string& text, const std::string& obscuringCharacter) {
  // Offsets of the shown text must match the real one, so the character must be one UTF-16 unit.
  const std::string& mark =
      base::utf16Length(obscuringCharacter) == 1 ? obscuringCharacter : std::string("\u2022");
  std::string out;
  const size_t units = base::utf16Length(text);
  out.reserve(units * mark.size());
  for (size_t i = 0; i < units; ++i) out += mark;
  return out;
}

namespace {

// How long the caret stays shown, and then hidden, while it blinks.
constexpr std::chrono::milliseconds kCaretBlinkHalfPeriod{500};

class EditableTextState;

// The render object of the text, configured from the state at every build.
class EditableBox : public LeafRenderObjectView {
 public:
  EditableBox(EditableTextState* state, TextSpan text, EditableConfig config, TextSelection selection,
              bool focused, bool showCursor)
      : state(state),
        text(std::move(text)),
        config(config),
        selection(selection),
        focused(focused),
        showCursor(showCursor) {}
  // Used to hand the render object back to the state, whose key and pointer handlers ask it about
  // layout.
  EditableTextState* state;
  TextSpan text;
  EditableConfig config;
  TextSelection selection;
  bool focused;
  bool showCursor;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

class EditableTextState : public StateOf<EditableText> {
 public:
  // Null until the first box creates its render object, so every use checks it first.
  RenderEditable* renderEditable = nullptr;

  void initState() override {
    listen();
    // The node may have focus already, and its listener hears only of later changes.
    if (view().focusNode->hasFocus()) restartBlink();
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const EditableText&>(oldView);
    // The listeners and the input client are tied to a particular controller and node, so a change
    // of either means registering again.
    if (old.controller != view().controller || old.focusNode != view().focusNode) listen();
  }

  // The input client, the timer and the listeners all have callbacks that capture `this`, so they
  // are let go here.
  void dispose() override {
    textInput_.reset();
    blinkTimer_.cancel();
    controllerListener_.reset();
    focusListener_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const EditableText& v = view();
    const TextEditingValue& value = v.controller->value();
    const TextStyle style = DefaultTextStyle::of(context).style.merge(v.style);
    // Only the shown copy is obscured; the controller keeps the real text, which the editing
    // functions work on.
    const std::string shown = v.obscureText ? obscuredText(value.text, v.obscuringCharacter) : value.text;
    const bool focused = v.focusNode->hasFocus();
    // A copy, because the text direction and scale are filled in from the surroundings at each
    // build.
    EditableConfig config = v.config;
    config.textDirection = v.textDirection.value_or(Directionality::of(context));
    if (const MediaQueryData* media = MediaQuery::maybeOf(context))
      config.textScaleFactor = media->textScaleFactor;
    // The composing range is marked only while focused. The caret's blink phase is passed in as
    // well, so a rebuild during the hidden half does not make it flash up.
    ViewRef box =
        makeView<EditableBox>(this, composingTextSpan(shown, style, focused ? value.composing : kNoTextRange),
                              config, value.selection, focused, v.showCursor && caretOn_);

    auto listener = std::make_shared<Listener>(std::move(box));
    listener->behavior = HitTestBehavior::opaque;
    listener->onPointerDown = [this](const PointerEvent& e) { handlePointerDown(e); };
    listener->onPointerMove = [this](const PointerEvent& e) { handlePointerMove(e); };

    auto inner = std::make_shared<Focus>(std::move(listener));
    inner->focusNode = v.focusNode;
    inner->autofocus = v.autofocus;

    // The editing keys sit on a node around the text's own: the owner's key handler runs first.
    auto editing = std::make_shared<Focus>(std::move(inner));
    // This outer node never holds the focus and is no stop for Tab; it handles the events that the
    // inner node leaves.
    editing->canRequestFocus = false;
    editing->skipTraversal = true;
    editing->debugLabel = "EditableText";
    editing->onKeyEvent = [this](FocusNode& node, const KeyEvent& e) { return handleKey(node, e); };
    editing->onTextInput = [this](FocusNode&, const TextInputEvent& e) { return handleTextInput(e); };
    return editing;
  }

 private:
  // Assigning new handles replaces the earlier registrations, so this can be called again after
  // the controller or node changes.
  void listen() {
    controllerListener_ = view().controller->addListener([this] {
      if (!mounted()) return;
      // Every edit and caret move shows the caret at once and starts its blink over.
      if (view().focusNode->hasFocus()) restartBlink();
      setState();
    });
    focusListener_ = view().focusNode->addListener([this] { handleFocusChanged(); });
    textInput_ = TextInputClientRegistration(*view().focusNode, textInputClient());
  }

  // What the platform's text input hands this field: a whole new value, or an input action.
  TextInputClient textInputClient() {
    TextInputClient client;
    client.currentValue = [this] { return value(); };
    client.updateEditingValue = [this](TextEditingValue next) {
      if (!view().readOnly) userUpdate(std::move(next));
    };
    client.performAction = [this](TextInputClientAction action) {
      // Every action counts as a submission; next and previous then move the focus as well.
      if (view().onSubmitted) view().onSubmitted(value().text);
      if (action == TextInputClientAction::next) view().focusNode->nextFocus();
      if (action == TextInputClientAction::previous) view().focusNode->previousFocus();
    };
    return client;
  }

  const TextEditingValue& value() const { return view().controller->value(); }
  bool singleLine() const { return view().config.maxLines == 1; }

  // An edit by the user: single-line texts drop line breaks, and onChanged hears of new text.
  void userUpdate(TextEditingValue next, EditKind kind = EditKind::other) {
    // A copy, since `value()` refers to the controller's current value, which is about to be
    // replaced.
    const TextEditingValue before = value();
    // A new text becomes an undo entry. A mere move of the caret adds none but ends the current
    // group, so typing before and after the move is not joined into one step.
    if (next.text != before.text)
      history_.record(before, next, kind);
    else if (next.selection != before.selection)
      history_.breakGroup();
    view().controller->setValue(std::move(next));
    // `onChanged` is told after the controller holds the new value, so an owner that reads or
    // replaces it there works on the current text.
    if (value().text != before.text && view().onChanged) view().onChanged(value().text);
  }

  // Puts back a value from the undo history; an empty optional means there was nothing to undo or
  // redo. It does not go through `userUpdate`, which would record the undo itself as a new edit.
  void restore(std::optional<TextEditingValue> v) {
    if (!v) return;
    // An old composing range no longer belongs to anything the input method is composing, and
    // while one is valid the editing keys are left alone.
    v->composing = kNoTextRange;
    const std::string before = value().text;
    view().controller->setValue(std::move(*v));
    if (value().text != before && view().onChanged) view().onChanged(value().text);
  }

  // Typed, composed and pasted text passes through here. In a single-line field "a\r\nb" becomes
  // "ab". Going byte by byte is fine in UTF-8, where neither byte occurs inside a longer
  // character.
  std::string forInsertion(const std::string& text) const {
    if (!singleLine()) return text;
    std::string out;
    for (char c : text)
      if (c != '\n' && c != '\r') out += c;
    return out;
  }

  // Shows the caret at once and starts a full 500 ms shown phase, so it does not vanish while the
  // user types. The old timer is cancelled first, or two would toggle the same flag.
  void restartBlink() {
    caretOn_ = true;
    if (renderEditable) renderEditable->setShowCursor(view().showCursor);
    blinkTimer_.cancel();
    // Without an event loop there is no clock to blink on: the caret stays shown.
    if (!base::EventLoop::currentOrNull()) return;
    blinkTimer_ = base::Timer::periodic(kCaretBlinkHalfPeriod, [this] {
      caretOn_ = !caretOn_;
      // Only the paint changes; no rebuild is needed.
      if (renderEditable) renderEditable->setShowCursor(view().showCursor && caretOn_);
    });
  }

  void stopBlink() {
    blinkTimer_.cancel();
    // Left on, so the next build does not keep the hidden half of an interrupted blink.
    caretOn_ = true;
  }

  void handleFocusChanged() {
    if (!mounted()) return;
    if (view().focusNode->hasFocus())
      restartBlink();
    else
      stopBlink();
    TextEditingValue next = value();
    if (view().focusNode->hasFocus()) {
      // Text focused without a caret gets one at its end, so that typing has a place to go:
      // "hello" gets offset 5.
      if (!next.selection.isValid()) next.selection = TextSelection::collapsed(next.length());
    } else {
      // Leaving the text ends any composition; the composed text stays.
      next.composing = kNoTextRange;
    }
    // Set directly and not through `userUpdate`, as a focus change is not an edit: it adds nothing
    // to the undo history and does not call `onChanged`.
    view().controller->setValue(std::move(next));
    setState();
  }

  // Read-only text still reports the event as taken, so that it goes no further. A commit enters
  // finished text, while the other events update the text still being composed.
  bool handleTextInput(const TextInputEvent& e) {
    if (view().readOnly) return true;
    if (e.kind == TextInputEventKind::commit) {
      userUpdate(commitText(value(), forInsertion(e.text)), EditKind::typing);
    } else {
      userUpdate(updateComposing(value(), forInsertion(e.text), e.composingCursor), EditKind::typing);
    }
    return true;
  }

  // The order of the tests matters: a running composition comes first, then the editing keys, Tab,
  // the Control shortcuts and last the keys that type. `handled` stops a key here, while `ignored`
  // lets the views around the field have it.
  KeyEventResult handleKey(FocusNode& node, const KeyEvent& e) {
    if (e.kind == KeyEventKind::up) return KeyEventResult::ignored;
    FocusManager* manager = node.manager();
    if (!manager) return KeyEventResult::ignored;
    const HardwareKeyboard& keyboard = manager->keyboard();
    const bool control = keyboard.isControlPressed(), shift = keyboard.isShiftPressed();
    const bool alt = keyboard.isAltPressed(), meta = keyboard.isMetaPressed();
    const LogicalKeyboardKey& key = e.logicalKey;
    // Shift extends the selection instead of moving the caret, and Control makes the step a word
    // instead of a character.
    const SelectionChange change = shift ? SelectionChange::extend : SelectionChange::move;
    const TextGranularity granularity = control ? TextGranularity::word : TextGranularity::character;
    const bool editingKey = key == keys::backspace || key == keys::deleteKey || key == keys::arrowLeft ||
                            key == keys::arrowRight || key == keys::arrowUp || key == keys::arrowDown ||
                            key == keys::home || key == keys::end || key == keys::enter ||
                            key == keys::numpadEnter;
    // While the input method composes, it owns the editing keys.
    if (editingKey && value().isComposingRangeValid()) return KeyEventResult::skipRemainingHandlers;

    if (key == keys::backspace || key == keys::deleteKey) {
      // Read-only text leaves its content alone but still takes the key, so that a view further
      // out does not act on it.
      if (!view().readOnly && !alt && !meta)
        userUpdate(deleteText(value(),
                              key == keys::backspace ? CaretDirection::backward : CaretDirection::forward,
                              granularity));
      return KeyEventResult::handled;
    }
    // Must come before the arrow, Home and End branches, which would otherwise take the key.
    if (leavesMovingKey(key, shift)) return KeyEventResult::ignored;
    if (key == keys::arrowLeft || key == keys::arrowRight) {
      if (alt || meta) return KeyEventResult::ignored;
      userUpdate(moveCaret(value(),
                           key == keys::arrowLeft ? CaretDirection::backward : CaretDirection::forward,
                           granularity, change));
      return KeyEventResult::handled;
    }
    if (key == keys::arrowUp || key == keys::arrowDown || key == keys::home || key == keys::end) {
      if (alt || meta) return KeyEventResult::ignored;
      moveByLayout(key, control, change);
      return KeyEventResult::handled;
    }
    if (key == keys::enter || key == keys::numpadEnter) {
      if (control || alt || meta) return KeyEventResult::ignored;
      // Enter adds a line break in a multi-line text and submits a single-line one. Submitting
      // also works when the text is read-only, as it changes nothing.
      if (!singleLine()) {
        if (!view().readOnly) userUpdate(insertText(value(), "\n"));
      } else if (view().onSubmitted) {
        view().onSubmitted(value().text);
      }
      return KeyEventResult::handled;
    }
    // Tab leaves the text for the next place that takes focus; Shift+Tab for the previous one.
    if (key == keys::tab && !control && !alt && !meta) {
      if (shift) view().focusNode->previousFocus();
      else view().focusNode->nextFocus();
      return KeyEventResult::handled;
    }
    if (control && !alt && !meta) {
      // Control+Z undoes; Control+Shift+Z and Control+Y redo.
      const bool undoKey = key == keys::letter('z') && !shift;
      const bool redoKey = (key == keys::letter('z') && shift) || (key == keys::letter('y') && !shift);
      if (undoKey || redoKey) {
        if (!view().readOnly) restore(undoKey ? history_.undo(value()) : history_.redo(value()));
        return KeyEventResult::handled;
      }
    }
    if (control && !alt && !meta && !shift) {
      if (key == keys::letter('a')) {
        userUpdate(selectAll(value()));
        return KeyEventResult::handled;
      }
      if (key == keys::letter('c') || key == keys::letter('x')) {
        // Obscured text never leaves the field.
        if (view().obscureText || !value().selection.isValid() || value().selection.isCollapsed())
          return KeyEventResult::handled;
        Clipboard::setData(value().selectedText());
        // Cutting replaces the selection with nothing after it has been copied. On read-only text
        // it only copies.
        if (key == keys::letter('x') && !view().readOnly) userUpdate(insertText(value(), {}));
        return KeyEventResult::handled;
      }
      if (key == keys::letter('v')) {
        if (view().readOnly) return KeyEventResult::handled;
        // An empty optional means the clipboard had no text to give, and the field stays as it is.
        if (std::optional<std::string> text = Clipboard::getData())
          userUpdate(insertText(value(), forInsertion(*text)));
        return KeyEventResult::handled;
      }
    }
    // Keys that type text wait for the text input; no shortcut above may take them.
    if (e.character && !control && !alt && !meta) return KeyEventResult::skipRemainingHandlers;
    return KeyEventResult::ignored;
  }

  // Read-only text that shows no caret has nothing to move while nothing is selected: the plain
  // moving keys go on to the views around it (a scroller that moves sideways by them).
  bool leavesMovingKey(const LogicalKeyboardKey& key, bool shift) const {
    // Shift is excluded because it starts a selection, which read-only text still allows.
    if (!view().readOnly || view().showCursor || shift) return false;
    if (value().selection.isValid() && !value().selection.isCollapsed()) return false;
    // Up and Down are not on the list, so the field keeps them even here.
    return key == keys::arrowLeft || key == keys::arrowRight || key == keys::home || key == keys::end;
  }

  // Keys and taps may come before the frame that shows the last edit: build and lay out now.
  void ensureLayout() {
    // Build comes before layout, because it is the build that hands the new text to the render
    // object. Without both, offsets would be measured against the previous text.
    if (auto* binding = WidgetsQuillonBinding::instance()) binding->buildOwner().buildScope(nullptr);
    if (renderEditable && renderEditable->owner()) renderEditable->owner()->flushLayout();
  }

  // Moves the caret by keys that depend on how the lines are laid out. With "ab" and "cd" on two
  // lines and the caret at 4, Home goes to 3 and End to 5, while Control+Home goes to 0.
  void moveByLayout(const LogicalKeyboardKey& key, bool control, SelectionChange change) {
    ensureLayout();
    if (!renderEditable) return;
    const TextEditingValue& v = value();
    // Without a valid selection, movement starts from the end of the text.
    const int extent = v.selection.isValid() ? v.selection.extentOffset : v.length();
    int target = extent;
    if (key == keys::home || key == keys::end) {
      if (control)
        target = key == keys::home ? 0 : v.length();
      else
        target = key == keys::home ? renderEditable->lineBoundary(extent).start
                                   : renderEditable->lineBoundary(extent).end;
    } else if (!v.selection.isValid() || v.selection.isCollapsed() || change == SelectionChange::extend) {
      target =
          key == keys::arrowUp ? renderEditable->offsetAbove(extent) : renderEditable->offsetBelow(extent);
    } else {
      // A range collapses to its edge in the direction of travel.
      target = key == keys::arrowUp ? v.selection.start() : v.selection.end();
    }
    userUpdate(moveCaretTo(v, target, change));
  }

  void handlePointerDown(const PointerEvent& e) {
    // Focus is requested even when selecting is turned off, so a press still lets the keyboard
    // reach the field.
    view().focusNode->requestFocus();
    ensureLayout();
    if (!renderEditable || !view().enableInteractiveSelection) return;
    const int offset = renderEditable->getPositionForPoint(renderEditable->globalToLocal(e.position)).offset;
    // This collapsed caret is the fixed end that a following drag extends from.
    userUpdate(moveCaretTo(value(), offset, SelectionChange::move));
  }

  void handlePointerMove(const PointerEvent& e) {
    // Dragging with the button down extends the selection from where it went down.
    if (!view().enableInteractiveSelection || e.buttons == 0) return;
    ensureLayout();
    if (!renderEditable) return;
    const int offset = renderEditable->getPositionForPoint(renderEditable->globalToLocal(e.position)).offset;
    // Pressing at 2 and dragging to 6 selects 2 to 6; dragging back to 1 then selects 1 to 2, as
    // the fixed end stays at 2.
    userUpdate(moveCaretTo(value(), offset, SelectionChange::extend));
  }

  ListenerHandle controllerListener_;
  ListenerHandle focusListener_;
  TextInputClientRegistration textInput_;
  TextEditingHistory history_;
  base::Timer blinkTimer_;
  // The phase of the blink, kept apart from the view's `showCursor`; the caret is shown only when
  // both are true.
  bool caretOn_ = true;
};

std::unique_ptr<RenderObject> EditableBox::createRenderObject(BuildContext&) const {
  auto r = std::make_unique<RenderEditable>(text, config);
  r->setSelection(selection);
  r->setHasFocus(focused);
  r->setShowCursor(showCursor);
  state->renderEditable = r.get();
  return r;
}

// Must pass on the same properties as `createRenderObject`: one left out here would keep its first
// value for as long as the render object lives.
void EditableBox::updateRenderObject(BuildContext&, RenderObject& object) const {
  auto& r = static_cast<RenderEditable&>(object);
  r.setText(text);
  r.setConfig(config);
  r.setSelection(selection);
  r.setHasFocus(focused);
  r.setShowCursor(showCursor);
  state->renderEditable = &r;
}

}  // namespace

std::unique_ptr<State> EditableText::createState() const { return std::make_unique<EditableTextState>(); }

}  // namespace quillon
