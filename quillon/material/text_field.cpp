/*
 * Builds a text field as layers: the editable text, then the optional decoration, a press
 * listener, an optional tap detector, the mouse cursor and a pointer filter. The state works on
 * the owner's controller and focus node, or on its own where the owner gives none, and rebuilds
 * when either notifies. Edits come back through handleChanged, which applies the length limit
 * before the owner hears of them; the input action comes through handleSubmitted, which settles
 * the focus before reporting.
 */
#include "quillon/material/text_field.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "quillon/editing/editable_text.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/text_views.h"

namespace quillon {

// An explicit type wins. An absent maxLines does not equal 1, so a field that grows without limit
// gets the multi-line kind.
TextInputType effectiveKeyboardType(const TextInputSettings& settings, std::optional<int> maxLines) {
  if (settings.keyboardType) return *settings.keyboardType;
  return TextInputType{maxLines == 1 ? TextInputKind::text : TextInputKind::multiline};
}

TextInputAction effectiveTextInputAction(const TextInputSettings& settings, std::optional<int> maxLines) {
  if (settings.textInputAction) return *settings.textInputAction;
  return maxLines == 1 ? TextInputAction::done : TextInputAction::newline;
}

// Zero remains a real limit: the default counter then reads "0/0", and with enforcement on any
// entered text is cut to nothing.
std::optional<int> TextField::effectiveMaxLength() const {
  if (!maxLength || *maxLength < 0) return std::nullopt;
  return maxLength;
}

// The field's own flag wins over the decoration's; with neither present the field is enabled.
bool TextField::effectiveEnabled() const {
  return enabled.value_or(decoration ? decoration->enabled : true);
}

bool TextField::effectiveInteractiveSelection() const {
  return enableInteractiveSelection.value_or(!(readOnly && obscureText));
}

namespace {

// The length a counter shows and a limit counts: characters as the user sees them, one per code point.
int characterCount(const std::string& text) { return static_cast<int>(base::codePointCount(text)); }

class TextFieldState : public StateOf<TextField> {
 public:
  void initState() override {
    // The field's own objects must exist before listen(), which dereferences whichever controller
    // and node are in effect.
    if (!view().controller) ownController_ = std::make_shared<TextEditingController>();
    if (!view().focusNode) ownFocusNode_ = std::make_shared<FocusNode>("TextField");
    listen();
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const TextField&>(oldView);
    if (old.controller != view().controller) {
      // When the owner takes its controller away, the field's own one starts from the old value,
      // so the text and selection stay as they were.
      if (!view().controller && !ownController_)
        ownController_ = std::make_shared<TextEditingController>(old.controller ? old.controller->value()
                                                                                : TextEditingValue{});
      if (view().controller) ownController_.reset();
    }
    if (old.focusNode != view().focusNode) {
      if (!view().focusNode && !ownFocusNode_) ownFocusNode_ = std::make_shared<FocusNode>("TextField");
      if (view().focusNode) ownFocusNode_.reset();
    }
    // Registers again after every update, since the controller or node in effect may have changed
    // above.
    listen();
  }

  void dispose() override {
    controllerListener_.reset();
    focusListener_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const TextField& v = view();
    TextEditingController& controller = *effectiveController();
    FocusNode& node = *effectiveFocusNode();
    const ThemeData& theme = Theme::of(context);
    const bool enabled = v.effectiveEnabled();
    // This is written to a shared node too, so the view's settings replace what the owner put
    // there at each build.
    node.canRequestFocus = v.canRequestFocus && enabled;
    // A field disabled while it is being edited gives up the focus here.
    if (!enabled && node.hasFocus()) node.unfocus();

    // The owner's style is merged last, so a colour in it also replaces the dimmed colour of a
    // disabled field.
    const TextStyle style = theme.textTheme.bodyLarge.merge(
        TextStyle{.color = enabled ? theme.colorScheme.onSurface() : theme.colorScheme.onSurface().withOpacity(0.38)})
                                .merge(v.style.value_or(TextStyle{}));
    auto editable = std::make_shared<EditableText>(controller, node, style);
    EditableConfig& config = editable->config;
    config.textAlign = v.textAlign;
    // Zero or negative line counts mean nothing sensible: one line, and no minimum.
    config.maxLines = v.expands ? std::nullopt : v.maxLines ? std::optional<int>(std::max(1, *v.maxLines)) : std::nullopt;
    if (v.minLines && *v.minLines > 0 && !v.expands) {
      // The minimum may not exceed the maximum: minLines 5 with maxLines 3 gives 3.
      config.minLines = config.maxLines ? std::min(*v.minLines, *config.maxLines) : *v.minLines;
    }
    config.cursorColor = v.cursorColor.value_or(theme.colorScheme.primary());
    config.cursorWidth = std::max(0.0, v.cursorWidth);
    if (v.cursorHeight && *v.cursorHeight > 0) config.cursorHeight = v.cursorHeight;
    config.cursorRadius = v.cursorRadius;
    config.selectionColor = theme.colorScheme.primary().withOpacity(0.4);
    editable->obscureText = v.obscureText;
    editable->obscuringCharacter = v.obscuringCharacter;
    // A disabled field is read-only whatever the owner's flag says.
    editable->readOnly = v.readOnly || !enabled;
    editable->autofocus = v.autofocus;
    editable->showCursor = v.showCursor.value_or(true) && enabled;
    editable->enableInteractiveSelection = v.effectiveInteractiveSelection();
    editable->textDirection = v.textDirection;
    editable->onChanged = [this](const std::string& text) { handleChanged(text); };
    editable->onSubmitted = [this](const std::string& text) { handleSubmitted(text); };

    ViewRef field = editable;
    if (v.decoration) {
      // Works on a copy, as the view's decoration is not to change; its enabled flag must match
      // the one resolved for the whole field.
      InputDecoration decoration = *v.decoration;
      decoration.enabled = enabled;
      const int length = characterCount(controller.text());
      const std::optional<int> limit = v.effectiveMaxLength();
      // The owner's builder comes first, even with no limit. The default text, such as "3/10",
      // appears only with a limit and no counter in the decoration.
      if (v.buildCounter) {
        decoration.counter = v.buildCounter(context, length, limit, node.hasFocus());
      } else if (limit && !decoration.counter && !decoration.counterText) {
        decoration.counterText = std::to_string(length) + "/" + std::to_string(*limit);
      }
      auto decorator = std::make_shared<InputDecorator>(std::move(decoration), field);
      decorator->baseStyle = style;
      decorator->textAlign = v.textAlign;
      decorator->textAlignVertical = v.textAlignVertical;
      // Focus and emptiness are read at build time, so the decorator depends on the listeners in
      // listen() to stay current.
      decorator->isFocused = node.hasFocus();
      decorator->isEmpty = controller.text().empty();
      decorator->expands = v.expands;
      field = decorator;
    }
    // A press anywhere on the decorated field (label, padding, affixes) takes the focus.
    auto press = std::make_shared<Listener>(field);
    press->behavior = HitTestBehavior::opaque;
    press->onPointerDown = [this](const PointerEvent&) {
      // Reads the view again instead of the one captured by build, because the press may arrive
      // after an update or after unmounting.
      if (!mounted() || !view().effectiveEnabled()) return;
      FocusNode& focus = *effectiveFocusNode();
      if (!focus.hasFocus()) focus.requestFocus();
    };
    field = press;
    if (v.onTap) {
      auto tap = std::make_shared<GestureDetector>(field);
      tap->onTap = [this] {
        if (mounted() && view().onTap && (view().effectiveEnabled() || view().onTapAlwaysCalled)) view().onTap();
      };
      field = tap;
    }
    auto cursor = std::make_shared<MouseRegion>(field);
    cursor->cursor = v.pointerSettings.mouseCursor.value_or(enabled ? SystemMouseCursor::text : SystemMouseCursor::basic);
    // This encloses the tap detector, so a disabled field gets no taps by default;
    // onTapAlwaysCalled matters there only when ignorePointers is set to false.
    return makeView<IgnorePointer>(cursor, v.ignorePointers.value_or(!enabled));
  }

  // Not null once initState has run: that method and didUpdateView make an own controller whenever
  // the view has none.
  TextEditingController* effectiveController() const {
    return view().controller ? view().controller.get() : ownController_.get();
  }
  FocusNode* effectiveFocusNode() const { return view().focusNode ? view().focusNode.get() : ownFocusNode_.get(); }

 private:
  // Assigning the handles replaces the earlier registrations. Text changes must rebuild for the
  // counter and the empty state, focus changes for the decoration.
  void listen() {
    controllerListener_ = effectiveController()->addListener([this] {
      if (mounted()) setState();
    });
    focusListener_ = effectiveFocusNode()->addListener([this] {
      if (mounted()) setState();
    });
  }

  void handleChanged(const std::string& text) {
    const TextField& v = view();
    std::string shown = text;
    const std::optional<int> limit = v.effectiveMaxLength();
    const MaxLengthEnforcement enforcement = v.maxLengthEnforcement.value_or(MaxLengthEnforcement::enforced);
    TextEditingController& controller = *effectiveController();
    const bool composing = controller.value().isComposingRangeValid();
    // With truncateAfterCompositionEnds, text over the limit stays while an input method is still
    // composing, since cutting it would disturb the unfinished input.
    const bool enforce = enforcement == MaxLengthEnforcement::enforced ||
                         (enforcement == MaxLengthEnforcement::truncateAfterCompositionEnds && !composing);
    if (limit && enforce && characterCount(text) > *limit) {
      // The limit counts code points while selection offsets count UTF-16 units, so the end is
      // measured again. With limit 3, "abcd" becomes "abc" and a caret at 4 moves to 3; three
      // emoji outside the basic plane would end at 6.
      shown = base::codePointSubstring(text, 0, static_cast<size_t>(*limit));
      TextEditingValue next;
      next.text = shown;
      const int units = static_cast<int>(base::utf16Length(shown));
      const TextSelection& selection = controller.selection();
      next.selection = TextSelection::collapsed(
          selection.isValid() ? std::min(selection.extentOffset, units) : units);
      controller.setValue(std::move(next));
    }
    // The owner gets the text after the cut, matching what the controller holds.
    if (v.onChanged) v.onChanged(shown);
  }

  void handleSubmitted(const std::string& text) {
    const TextField& v = view();
    const TextInputAction action = effectiveTextInputAction(v.inputSettings, v.maxLines);
    // The owner's callback replaces all the default handling: composing text and focus are then
    // left to it.
    if (v.onEditingComplete) {
      v.onEditingComplete();
    } else {
      effectiveController()->clearComposing();
      FocusNode& node = *effectiveFocusNode();
      switch (action) {
        case TextInputAction::next:
          node.nextFocus();
          break;
        case TextInputAction::previous:
          node.previousFocus();
          break;
        // These keep the focus, so a multi-line field can go on being edited; done, go, search and
        // the other remaining actions give it up.
        case TextInputAction::newline:
        case TextInputAction::none:
        case TextInputAction::unspecified:
          break;
        default:
          node.unfocus();
          break;
      }
    }
    // Checked and read afresh, because onEditingComplete or a focus change may have removed or
    // updated the field.
    if (mounted() && view().onSubmitted) view().onSubmitted(text);
  }

  std::shared_ptr<TextEditingController> ownController_;
  std::shared_ptr<FocusNode> ownFocusNode_;
  ListenerHandle controllerListener_;
  ListenerHandle focusListener_;
};

}  // namespace

std::unique_ptr<State> TextField::createState() const { return std::make_unique<TextFieldState>(); }

}  // namespace quillon
