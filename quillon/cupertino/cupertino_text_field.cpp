/*
 * Wraps an `EditableText` in a padded, bordered box and lays the placeholder under it. The state
 * listens to the controller and the focus node and rebuilds on their changes, which is how the
 * placeholder comes and goes with the text. Edits come back through `handleChanged`, which applies
 * the length limit before the owner hears of them.
 */
#include "quillon/cupertino/cupertino_text_field.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "quillon/cupertino/cupertino_system_colors.h"
#include "quillon/editing/editable_text.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

// Obscured text must stay exactly as typed, and the user could not see a substituted dash.
SmartDashesType CupertinoTextField::effectiveSmartDashes() const {
  return obscureText ? SmartDashesType::disabled : SmartDashesType::enabled;
}

SmartQuotesType CupertinoTextField::effectiveSmartQuotes() const {
  return obscureText ? SmartQuotesType::disabled : SmartQuotesType::enabled;
}

// An absent `maxLines` is not equal to 1, so unlimited text gets the multiline keyboard.
TextInputType CupertinoTextField::effectiveKeyboardType() const {
  return TextInputType{maxLines == 1 ? TextInputKind::text : TextInputKind::multiline};
}

namespace {

class CupertinoTextFieldState : public StateOf<CupertinoTextField> {
 public:
  void initState() override {
    // There must be a controller before `listen` runs, since it dereferences the effective one.
    if (!view().controller) ownController_ = std::make_shared<TextEditingController>();
    listen();
  }

  // When the owner withdraws its controller, the field's own starts from the old one's value, so
  // the text stays. Either way `listen` must run again, or changes in the new controller would not
  // cause a rebuild.
  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const CupertinoTextField&>(oldView);
    if (old.controller == view().controller) return;
    if (!view().controller && !ownController_)
      ownController_ = std::make_shared<TextEditingController>(old.controller ? old.controller->value()
                                                                              : TextEditingValue{});
    if (view().controller) ownController_.reset();
    listen();
  }

  void dispose() override {
    controllerListener_.reset();
    focusListener_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const CupertinoTextField& v = view();
    TextEditingController& controller = *effectiveController();
    const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
    const TextStyle style = theme.textStyle.merge(v.style.value_or(TextStyle{}));
    auto editable = std::make_shared<EditableText>(controller, focusNode_, style);
    EditableConfig& config = editable->config;
    // Zero or a negative count is raised to one line, while an absent count stays absent and means
    // no limit.
    config.maxLines = v.maxLines ? std::optional<int>(std::max(1, *v.maxLines)) : std::nullopt;
    config.cursorColor = theme.primaryColor;
    config.selectionColor = theme.primaryColor.withOpacity(0.2);
    editable->obscureText = v.obscureText;
    editable->obscuringCharacter = v.obscuringCharacter;
    editable->readOnly = v.readOnly;
    editable->autofocus = v.autofocus;
    editable->enableInteractiveSelection = v.effectiveInteractiveSelection();
    editable->onChanged = [this](const std::string& text) { handleChanged(text); };
    // The field gives up focus before the owner is told. The callback is read from the current
    // view at that moment, so one replaced by a later rebuild is the one called.
    editable->onSubmitted = [this](const std::string& text) {
      focusNode_.unfocus();
      if (mounted() && view().onSubmitted) view().onSubmitted(text);
    };

    ViewList layers;
    // This tests the controller's text and not the focus, so the placeholder stays in a focused
    // field until something is typed.
    if (v.placeholder && controller.text().empty()) {
      TextStyle placeholder =
          style.merge(TextStyle{.color = resolveCupertinoColor(cupertino_colors::placeholderText, context)});
      auto hint = std::make_shared<Text>(*v.placeholder, placeholder);
      hint->maxLines = v.maxLines ? std::max(1, *v.maxLines) : 1;
      hint->overflow = TextOverflow::ellipsis;
      layers.push_back(hint);
    }
    // Added after the placeholder, so the text and its caret are painted on top of it.
    layers.push_back(editable);
    ViewRef field = makeView<Padding>(v.padding, makeView<Stack>(std::move(layers)));
    BoxDecoration box;
    box.color = resolveCupertinoColor(cupertino_colors::textFieldBackground, context);
    box.border =
        Border::all(BorderSide{resolveCupertinoColor(cupertino_colors::textFieldBorder, context), 0.5});
    box.borderRadius = BorderRadius::circular(5);
    field = makeView<DecoratedBox>(box, field);
    // A press anywhere in the box takes the focus.
    auto press = std::make_shared<Listener>(field);
    // Opaque, so the padding around the text, which the editable text's own listener does not
    // cover, also reacts to a press.
    press->behavior = HitTestBehavior::opaque;
    press->onPointerDown = [this](const PointerEvent&) {
      if (mounted() && !focusNode_.hasFocus()) focusNode_.requestFocus();
    };
    auto cursor = std::make_shared<MouseRegion>(press);
    cursor->cursor = SystemMouseCursor::text;
    return cursor;
  }

 private:
  // The owner's controller wins; the field's own is used while the view has none.
  TextEditingController* effectiveController() const {
    return view().controller ? view().controller.get() : ownController_.get();
  }

  void listen() {
    controllerListener_ = effectiveController()->addListener([this] {
      if (mounted()) setState();
    });
    focusListener_ = focusNode_.addListener([this] {
      if (mounted()) setState();
    });
  }

  // Cuts text over `maxLength` and puts the caret at its end. The limit counts code points but the
  // caret counts UTF-16 units: with a limit of 2, "a😀b" becomes "a😀" with the caret at 3.
  void handleChanged(const std::string& text) {
    const CupertinoTextField& v = view();
    std::string shown = text;
    if (v.maxLength && *v.maxLength >= 0 &&
        base::codePointCount(text) > static_cast<std::size_t>(*v.maxLength)) {
      shown = base::codePointSubstring(text, 0, static_cast<std::size_t>(*v.maxLength));
      TextEditingValue next;
      next.text = shown;
      next.selection = TextSelection::collapsed(static_cast<int>(base::utf16Length(shown)));
      // This goes straight to the controller, which makes the editable text rebuild but not report
      // another change, so `handleChanged` is not entered again.
      effectiveController()->setValue(std::move(next));
    }
    if (v.onChanged) v.onChanged(shown);
  }

  std::shared_ptr<TextEditingController> ownController_;
  FocusNode focusNode_{"CupertinoTextField"};
  ListenerHandle controllerListener_;
  ListenerHandle focusListener_;
};

}  // namespace

std::unique_ptr<State> CupertinoTextField::createState() const {
  return std::make_unique<CupertinoTextFieldState>();
}

}  // namespace quillon
