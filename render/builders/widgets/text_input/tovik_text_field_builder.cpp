/*
 * Turns the parameters of a text field into toolkit views, wrapping the plain field only as far as
 * they demand. When `value` can be followed, a bound view supplies the controller and write-back;
 * a field with starting text or extra features gets a controller of its own; otherwise the bare
 * field is returned. A ControlledField goes in between for shortcuts, submit on Enter, an id or
 * publishing, and its state owns the focus node. All paths end in buildField, which the wrappers
 * call later with the kept parameters. Wrapper and inner field share one controller.
 */
#include "render/builders/widgets/text_input/tovik_text_field_builder.h"

#include <utility>

#include "base/async/lifetime.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/material/text_field.h"
#include "quillon/views/binding.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/text_input/tovik_text_field_values.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_object.h"
#include "render/values/tovik_value_parser.h"
#include "render/builders/widgets/focus_elements/tovik_shortcut_activator.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {

namespace {

using language::TovikValue;
using ControllerPtr = std::shared_ptr<quillon::TextEditingController>;
using FocusNodePtr = std::shared_ptr<quillon::FocusNode>;

// Shortcuts of a field, tried in document order.
struct KeyBindings {
  bool enabled = true;
  // Each pair is a shortcut and what it runs. The first pair that accepts a key wins, so an
  // earlier entry hides a later one for the same keys.
  std::vector<std::pair<quillon::SingleActivator, std::function<void()>>> bindings;
};

// Returns nothing when `keys` is absent, is not a map or yields no usable entry, and build then
// does not count it as a reason for a ControlledField. Of these cases the non-map is reported;
// entries without a readable shortcut or a callback are skipped silently.
std::optional<KeyBindings> readKeyBindings(const TovikParams& params) {
  const TovikValue raw = params["keys"];
  if (raw.isNone()) return std::nullopt;
  std::optional<TovikValueObject> object = TovikValueObject::of(raw);
  if (!object) {
    params.reportCoercion("keys", raw, "Map");
    return std::nullopt;
  }
  KeyBindings result;
  for (const std::string& name : object->namedKeys()) {
    // This name is the switch for the whole map, so it must not be parsed as a shortcut.
    if (name == "enabled") continue;
    std::string text = name;
    // A name may arrive with its quotes still on: eight characters, ctrl+s between two quotes,
    // lose the first and the last and leave ctrl+s. The size test keeps size() - 2 from wrapping
    // around on a lone quote.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'')) text = text.substr(1, text.size() - 2);
    std::optional<TovikShortcut> shortcut = TovikValueParser::parseShortcut(text);
    auto callback = object->named(name).objectAs<language::TovikCallbackVariable>();
    if (!shortcut || !callback) continue;
    result.bindings.emplace_back(tovikShortcutActivator(*shortcut), [callback] { callback->call(); });
  }
  // A map that holds nothing but `enabled` binds nothing. When there are bindings and `enabled` is
  // false, the result is still returned, so switching the shortcuts off and on leaves the field a
  // ControlledField with its state in place.
  if (result.bindings.empty()) return std::nullopt;
  // Resolved because the switch may itself be a variable, while the callbacks above are taken
  // unresolved. A missing switch means true; a value of another type, such as the string "no",
  // also means true but is reported.
  const TovikValue enabled = TovikParams::resolve(object->named("enabled"));
  result.enabled = enabled.isBool() ? enabled.asBool() : true;
  if (!enabled.isNone() && !enabled.isBool()) params.reportCoercion("keys.enabled", enabled, "bool");
  return result;
}

// The variable behind a publishing attribute: a reactive variable reference counts, an
// expression does not.
language::TovikSubscribeVariablePtr publishedVariable(const TovikValue& raw) {
  // Gives null for a plain value or an expression, and callers use that null to decide whether
  // there is anything to listen for.
  return raw.objectAs<language::TovikSubscribeVariable>();
}

// Publishing writes only a plain variable; a member path views part of another one.
void publish(const language::TovikSubscribeVariablePtr& variable, const TovikValue& value) {
  if (!variable || dynamic_cast<const language::TovikMemberSubscribeVariable*>(variable.get())) return;
  // An equal value is not set again. The publishers run on each notification of the controller or
  // focus node, and many of those leave the token as it was, so dependents are spared needless
  // updates.
  if (!(variable->value() == value)) variable->setValue(value);
}

using FieldBuilder = std::function<quillon::ViewRef(const FocusNodePtr&)>;

// A field that registers with the input controller, handles keys and publishes focus and token.
class ControlledField : public quillon::StatefulView {
 public:
  explicit ControlledField(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::string id;
  ControllerPtr controller;
  // Empty unless the field is bound through `value`.
  TovikTextWriteBack writeBack;
  std::optional<KeyBindings> keyBindings;
  // The raw attributes rather than their current values, so the variable behind each can still be
  // found and written.
  TovikValue token, tokenStart, focused;
  // Empty unless submitOnEnter is set, in which case onKey takes Enter for itself.
  std::function<void()> submit;
  // Called at each build with the state's focus node; it makes the actual text field.
  FieldBuilder builder;

  bool publishesToken() const { return publishedVariable(token) || publishedVariable(tokenStart); }
  bool publishesFocus() const { return publishedVariable(focused) != nullptr; }
  std::unique_ptr<quillon::State> createState() const override;
};

// Owns the focus node while the view is mounted, whereas the controller comes from the view. The
// key handler, the listeners and the post-frame callback capture `this`, which is why dispose has
// to cut each of them off.
class ControlledFieldState : public quillon::StateOf<ControlledField> {
 public:
  void initState() override {
    // Has to exist before attach and the focus listener take it, and before the first build hands
    // it to the builder.
    node_ = std::make_shared<quillon::FocusNode>("TextField");
    node_->onKeyEvent = [this](quillon::FocusNode& node, const quillon::KeyEvent& event) {
      return onKey(node, event);
    };
    const ControlledField& v = view();
    // The id may be empty here, for instance when submitOnEnter alone made the field controlled.
    TovikInputController::attach(v.id, v.controller, node_, v.writeBack);
    if (v.publishesFocus()) focusListener_ = node_->addListener([this] { publishFocus(); });
    if (v.publishesToken()) listenToToken(v.controller);
    // Listeners report changes, so the starting focus and token have to be published once by hand.
    // That waits until the frame is done, because setting a variable can ask for rebuilds and this
    // view is still being mounted.
    if (v.publishesFocus() || v.publishesToken()) {
      if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
        const base::LifetimeToken alive = alive_.token();
        binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
          // The scheduler may run this after the state is destroyed. `alive` is the closure's own
          // copy and must be tested first; mounted() goes through `this` and would touch a dead
          // object if the order were swapped.
          if (alive.ended() || !mounted()) return;
          // Asked again here, because the view may have been replaced since initState.
          if (view().publishesFocus()) publishFocus();
          if (view().publishesToken()) publishToken();
        });
      }
    }
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const ControlledField&>(oldView);
    const ControlledField& v = view();
    if (old.id == v.id && old.controller == v.controller) return;
    // The old pair is removed with the old view's values before the new one is added, and the
    // focus node is the same for both. When the id goes from "a" to "b" on one controller, "a" is
    // detached, "b" is attached and the token listener stays as it is.
    TovikInputController::detach(old.id, *old.controller);
    TovikInputController::attach(v.id, v.controller, node_, v.writeBack);
    if (old.controller != v.controller && listensToToken_) listenToToken(v.controller);
  }

  void dispose() override {
    // Ended before anything is torn down, so a post-frame callback still waiting returns without
    // touching this state.
    alive_.end();
    tokenListener_.reset();
    focusListener_.reset();
    TovikInputController::detach(view().id, *view().controller);
    // The node is shared and may outlive this state in other hands; left in place, its handler
    // would call into a destroyed object.
    node_->onKeyEvent = nullptr;
    node_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // The same node goes in at each build, so a rebuild does not cost the field its focus.
    return view().builder ? view().builder(node_) : nullptr;
  }

 private:
  void listenToToken(const ControllerPtr& controller) {
    listensToToken_ = true;
    // The new handle takes the place of the one for an earlier controller, and dispose resets
    // whichever is held.
    tokenListener_ = controller->addListener([this] { publishToken(); });
  }

  // Shortcuts come before submit on Enter, so a binding for enter wins when both are set; with the
  // bindings disabled, Enter still submits. `handled` keeps the key from the text and `ignored`
  // lets it go on. Events other than key down are ignored, and so are keys on a node without a
  // focus manager, since the modifier state is read from there.
  quillon::KeyEventResult onKey(quillon::FocusNode& node, const quillon::KeyEvent& event) {
    if (event.kind != quillon::KeyEventKind::down) return quillon::KeyEventResult::ignored;
    const ControlledField& v = view();
    quillon::FocusManager* manager = node.manager();
    if (!manager) return quillon::KeyEventResult::ignored;
    const quillon::HardwareKeyboard& keyboard = manager->keyboard();
    if (v.keyBindings && v.keyBindings->enabled) {
      for (const auto& [activator, run] : v.keyBindings->bindings) {
        if (activator.accepts(event, keyboard)) {
          // Copied: the function may rebuild this field and replace the view that holds it.
          std::function<void()> function = run;
          function();
          return quillon::KeyEventResult::handled;
        }
      }
    }
    if (v.submit) {
      // Shift+Enter ends in `ignored`, which leaves it free to break the line in a multi-line
      // field. The function is copied for the same reason as a shortcut's.
      if (event.logicalKey == quillon::keys::enter && !keyboard.isShiftPressed()) {
        std::function<void()> submit = v.submit;
        submit();
        return quillon::KeyEventResult::handled;
      }
    }
    return quillon::KeyEventResult::ignored;
  }

  void publishFocus() {
    if (!mounted() || !node_) return;
    // The variable is looked up in the current view, so after a rebuild the focus goes to the one
    // the document names now.
    publish(publishedVariable(view().focused), TovikValue(node_->hasFocus()));
  }

  void publishToken() {
    if (!mounted()) return;
    const quillon::TextEditingController& controller = *view().controller;
    const std::string& text = controller.text();
    const int base = controller.selection().baseOffset;
    // A negative base offset means there is no selection, and the end of the text then stands in
    // for the caret. Offsets count UTF-16 units, so the string's byte size would be wrong: "né"
    // without a selection gives 2, though it takes 3 bytes in UTF-8.
    const int caret = base < 0 ? static_cast<int>(base::utf16Length(text)) : base;
    // Both results are worked out before the first publish, because setting a variable may rebuild
    // the field; each publish then asks view() anew.
    const auto [start, token] = tovikTokenAt(text, caret);
    publish(publishedVariable(view().token), TovikValue(token));
    publish(publishedVariable(view().tokenStart), TovikValue(start));
  }

  FocusNodePtr node_;
  quillon::ListenerHandle focusListener_;
  quillon::ListenerHandle tokenListener_;
  // Set when the token listener is added, so didUpdateView knows to move it to a new controller.
  bool listensToToken_ = false;
  // Its token tells the post-frame callback that dispose has run.
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ControlledField::createState() const {
  return std::make_unique<ControlledFieldState>();
}

// A field with a controller of its own, started with the initial text; later initial texts do
// not reach it.
class OwnControllerTextField : public quillon::StatefulView {
 public:
  OwnControllerTextField(std::optional<std::string> initialText,
                         std::function<quillon::ViewRef(const ControllerPtr&)> builder, quillon::KeyRef key)
      : StatefulView(std::move(key)), initialText(std::move(initialText)), builder(std::move(builder)) {}
  std::optional<std::string> initialText;
  std::function<quillon::ViewRef(const ControllerPtr&)> builder;
  std::unique_ptr<quillon::State> createState() const override;
};

class OwnControllerTextFieldState : public quillon::StateOf<OwnControllerTextField> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    // Made at the first build and kept for later ones, so typed text and caret survive rebuilds.
    // Without initial text it starts empty, as happens when the field needs a controller just for
    // shortcuts, an id or publishing.
    if (!controller_) controller_ = std::make_shared<quillon::TextEditingController>(view().initialText.value_or(""));
    return view().builder ? view().builder(controller_) : nullptr;
  }
  // Drops this state's reference; views built with the controller hold references of their own.
  void dispose() override { controller_.reset(); }

 private:
  ControllerPtr controller_;
};

std::unique_ptr<quillon::State> OwnControllerTextField::createState() const {
  return std::make_unique<OwnControllerTextFieldState>();
}

using TextCallback = std::function<void(const std::string&)>;

// Wraps a document function so that the text reaches it as the map entry `value`: for the text
// "ab" it is called with value = "ab". The result may be empty, so the closures that use it test
// it before the call.
TextCallback textCallback(const TovikParams& params, const std::string& key) {
  return params.getCallback<TextCallback>(key, [](const language::TovikCallbackVariablePtr& callback) -> TextCallback {
    return [callback](const std::string& text) {
      auto arguments = std::make_shared<language::TovikMap>();
      arguments->set(TovikValue("value"), TovikValue(text));
      callback->call(arguments);
    };
  });
}

// Returns nothing when the attribute is absent, which lets each caller choose between the
// toolkit's setting and a fallback of its own. `parse` is given a view of a local string, so its
// result must not refer to that text.
template <class F>
auto wordAttribute(const TovikParams& params, const std::string& key, F&& parse)
    -> std::optional<std::decay_t<std::invoke_result_t<F, std::string_view>>> {
  std::optional<std::string> word = params.get<std::optional<std::string>>(key);
  if (!word) return std::nullopt;
  return std::forward<F>(parse)(*word);
}

}  // namespace

// Reads the look and input parameters into one new TextField. The controller, write-back and focus
// node may each be null; a field without them is left to manage its own text and focus. Parameters
// read with the table take their defaults from it, while absent optional ones are passed on empty
// or not set, which leaves the choice to the toolkit.
quillon::ViewRef TovikTextFieldBuilder::buildField(const TovikParams& params,
                                                   const std::vector<language::TovikElementPtr>& children,
                                                   const ControllerPtr& controller, const TovikTextWriteBack& writeBack,
                                                   const FocusNodePtr& focusNode) const {
  const TovikParamTable& table = *paramTable();
  // Given a controller, the wrapper made in build already carries the widget key, and setting it
  // here too would give two views the same key. The bare field is the outermost view and carries
  // it itself.
  auto field = std::make_shared<quillon::TextField>(controller ? nullptr : params.getWidgetKey());
  field->controller = controller;
  field->focusNode = focusNode;

  if (auto style = tovikReadObjectAttribute(params, "style", "TextStyle", TovikValueParser::parseTextStyle))
    field->style = style->style;
  // Read for its reports; the toolkit's paragraphs have no strut to apply it to.
  (void)tovikReadObjectAttribute(params, "strutStyle", "StrutStyle", TovikValueParser::parseStrutStyle);

  TextCallback onChanged = textCallback(params, "onChanged");
  // The write-back runs first, so it has already received the new text when the document's
  // onChanged is called. Both are captured by value because edits arrive long after this function
  // has returned.
  if (writeBack) {
    field->onChanged = [writeBack, onChanged](const std::string& text) {
      writeBack(text);
      if (onChanged) onChanged(text);
    };
  } else {
    field->onChanged = onChanged;
  }
  field->onSubmitted = textCallback(params, "onSubmitted");

  // Clears whatever decoration a new TextField starts with, so that a field without the attribute
  // is drawn bare. It has to stay ahead of the assignment below.
  field->decoration = std::nullopt;
  if (auto decoration = tovikReadObjectAttribute(params, "decoration", "InputDecoration",
                                                 [&children](const TovikValueObject& object) {
                                                   return TovikValueParser::parseInputDecoration(object, children);
                                                 }))
    field->decoration = tovikToolkitInputDecoration(*decoration);
  if (language::TovikElementPtr counter = tovikGetChildById(children, "buildCounter")) {
    // Built once for this field and handed out on each request. The arguments of the callback are
    // ignored, so the counter view gets no text length from the field.
    quillon::ViewRef counterView = buildWidgetFromTovikElement(counter);
    field->buildCounter = [counterView](quillon::BuildContext&, int, std::optional<int>, bool) { return counterView; };
  }

  quillon::TextInputSettings& input = field->inputSettings;
  if (auto type = tovikReadObjectAttribute(params, "keyboardType", "TextInputType", TovikValueParser::parseTextInputType))
    input.keyboardType = tovikToolkitValue(*type);
  input.textCapitalization = tovikToolkitValue(
      TovikValueParser::parseTextCapitalization(tovikTableGet<std::string>(params, table, "textCapitalization")));
  // An absent word leaves the setting as the new field has it; the other `if (auto ...)` reads
  // below work the same way.
  if (auto action = wordAttribute(params, "textInputAction", TovikValueParser::parseTextInputAction))
    input.textInputAction = tovikToolkitValue(*action);
  field->textDirection = wordAttribute(params, "textDirection", TovikValueParser::parseTextDirection);
  field->textAlign = TovikValueParser::parseTextAlign(tovikTableGet<std::string>(params, table, "textAlign"));
  // Kept as a dynamic value because it may be a word or a number from -1 to 1, which the parser
  // has to tell apart.
  const TovikValue vertical = params.get<TovikValue>("textAlignVertical");
  if (!vertical.isNone()) field->textAlignVertical = TovikValueParser::parseTextAlignVertical(vertical);
  field->autofocus = tovikTableGet<bool>(params, table, "autofocus");
  field->readOnly = tovikTableGet<bool>(params, table, "readOnly");
  // Empty is not the same as false here: it is passed on, and the toolkit decides.
  field->showCursor = params.get<std::optional<bool>>("showCursor");
  field->obscuringCharacter = tovikTableGet<std::string>(params, table, "obscuringCharacter");
  // Has to be set before the smart dashes and quotes below, whose fallbacks read it back from the
  // field.
  field->obscureText = tovikTableGet<bool>(params, table, "obscureText");
  input.autocorrect = tovikTableGet<bool>(params, table, "autocorrect");
  // An explicit word wins. Otherwise the choice follows obscureText, because a substitution in
  // hidden text would change a password unseen: obscured text gives disabled and plain text
  // enabled, but a given "enabled" holds in both cases.
  input.smartDashesType = tovikToolkitValue(
      wordAttribute(params, "smartDashesType", TovikValueParser::parseSmartDashesType)
          .value_or(field->obscureText ? TovikSmartDashesType::disabled : TovikSmartDashesType::enabled));
  input.smartQuotesType = tovikToolkitValue(
      wordAttribute(params, "smartQuotesType", TovikValueParser::parseSmartQuotesType)
          .value_or(field->obscureText ? TovikSmartQuotesType::disabled : TovikSmartQuotesType::enabled));
  input.enableSuggestions = tovikTableGet<bool>(params, table, "enableSuggestions");
  if (auto enforcement = wordAttribute(params, "maxLengthEnforcement", TovikValueParser::parseMaxLengthEnforcement))
    field->maxLengthEnforcement = tovikToolkitValue(*enforcement);
  // A plain number, 1 by the table's default, whereas minLines may stay empty.
  field->maxLines = tovikTableGet<int>(params, table, "maxLines");
  field->minLines = params.get<std::optional<int>>("minLines");
  field->expands = tovikTableGet<bool>(params, table, "expands");
  field->maxLength = params.get<std::optional<int>>("maxLength");
  field->onTapAlwaysCalled = tovikTableGet<bool>(params, table, "onTapAlwaysCalled");
  field->enabled = params.get<std::optional<bool>>("enabled");
  field->ignorePointers = params.get<std::optional<bool>>("ignorePointers");
  field->cursorWidth = tovikTableGet<double>(params, table, "cursorWidth");
  field->cursorHeight = params.get<std::optional<double>>("cursorHeight");
  field->cursorRadius = tovikReadObjectAttribute(params, "cursorRadius", "Radius", TovikValueParser::parseRadius);
  field->cursorColor = params.getColor("cursorColor");
  if (auto appearance = wordAttribute(params, "keyboardAppearance", TovikValueParser::parseBrightness))
    input.keyboardAppearance = tovikToolkitValue(*appearance);
  // Without the attribute the field's own scroll padding stays; the table's "all 20" describes the
  // default and is not read here.
  if (auto padding = tovikReadObjectAttribute(params, "scrollPadding", "EdgeInsets",
                                              [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); }))
    field->scrollPadding = *padding;
  field->enableInteractiveSelection = params.get<std::optional<bool>>("enableInteractiveSelection");
  quillon::TextFieldPointerSettings& pointer = field->pointerSettings;
  if (auto height = wordAttribute(params, "selectionHeightStyle", TovikValueParser::parseBoxHeightStyle))
    pointer.selectionHeightStyle = tovikToolkitValue(*height);
  if (auto width = wordAttribute(params, "selectionWidthStyle", TovikValueParser::parseBoxWidthStyle))
    pointer.selectionWidthStyle = tovikToolkitValue(*width);
  if (auto hints = tovikReadObjectAttribute(params, "autofillHints", "AutofillHints",
                                            TovikValueParser::parseArgumentsToStringList))
    input.autofillHints = *hints;
  input.restorationId = params.get<std::optional<std::string>>("restorationId");
  input.enableIMEPersonalizedLearning = tovikTableGet<bool>(params, table, "enableIMEPersonalizedLearning");
  if (auto cursor = wordAttribute(params, "mouseCursor", TovikValueParser::parseMouseCursor))
    pointer.mouseCursor = tovikToolkitValue(*cursor);
  pointer.cursorOpacityAnimates = params.get<std::optional<bool>>("cursorOpacityAnimates");
  pointer.dragStartBehavior = tovikToolkitValue(
      TovikValueParser::parseDragStartBehavior(tovikTableGet<std::string>(params, table, "dragStartBehavior")));
  field->clipBehavior = TovikValueParser::parseClip(tovikTableGet<std::string>(params, table, "clipBehavior"));
  input.stylusHandwritingEnabled = tovikTableGet<bool>(params, table, "stylusHandwritingEnabled");
  field->canRequestFocus = tovikTableGet<bool>(params, table, "canRequestFocus");
  if (auto locales = tovikReadObjectAttribute(params, "hintLocales", "LocaleList", TovikValueParser::parseLocaleList)) {
    for (const TovikLocale& locale : *locales) input.hintLocales.push_back(tovikToolkitValue(locale));
  }
  return field;
}

quillon::ViewRef TovikTextFieldBuilder::build(const TovikParamsPtr& paramsPtr,
                                              const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& params = *paramsPtr;
  const TovikParamTable& table = *paramTable();
  // When this is set, the text comes from the notifier, and `initialValue` is not read.
  TovikValueNotifierPtr notifier = params.getValueNotifier("value", "String");
  const bool submitOnEnter = tovikTableGet<bool>(params, table, "submitOnEnter");
  std::optional<KeyBindings> keyBindings = readKeyBindings(params);
  const std::string id = tovikTableGet<std::string>(params, table, "id");
  // The raw attributes are taken, because publishing needs the variable itself and not the value
  // it holds now.
  const TovikValue token = params["token"], tokenStart = params["tokenStart"], focused = params["focused"];
  // True as soon as one feature needs the key handler, the registration or the listeners of
  // ControlledFieldState. A `token` given as an expression does not count, since publishedVariable
  // returns null for it.
  const bool controlled = submitOnEnter || keyBindings || !id.empty() || publishedVariable(token) ||
                          publishedVariable(tokenStart) || publishedVariable(focused);

  std::optional<std::string> initialText;
  if (!notifier) {
    // `value` goes before `initialValue`, and an empty string counts as given: value "" with
    // initialValue "b" starts empty, while a missing value starts with "b".
    initialText = params.get<std::optional<std::string>>("value");
    if (!initialText) initialText = params.get<std::optional<std::string>>("initialValue");
  }

  // The builders outlive this call inside the views; they keep the parameters alive.
  const TovikParamsPtr kept = paramsPtr;
  // Copied because `children` refers to the caller's vector, and the views call buildField after
  // build has returned.
  const std::vector<language::TovikElementPtr> childList = children;
  // Captures by value, since it is itself copied into closures that run later. They also hold
  // `this` as a plain pointer, so the builder has to outlive the views it makes.
  const auto controlledField = [this, kept, childList, id, keyBindings, token, tokenStart, focused, submitOnEnter](
                                   const ControllerPtr& controller, const TovikTextWriteBack& writeBack) {
    auto view = std::make_shared<ControlledField>();
    view->id = id;
    view->controller = controller;
    view->writeBack = writeBack;
    view->keyBindings = keyBindings;
    view->token = token;
    view->tokenStart = tokenStart;
    view->focused = focused;
    if (submitOnEnter) {
      TextCallback onSubmitted = textCallback(*kept, "onSubmitted");
      // Weak, so the closure does not prolong the controller's life. The text is read when Enter
      // is pressed, not when the view is built; if the controller is gone or there is no
      // onSubmitted, nothing is called, yet onKey still consumes the key.
      std::weak_ptr<quillon::TextEditingController> weak = controller;
      view->submit = [onSubmitted, weak] {
        auto c = weak.lock();
        if (onSubmitted && c) onSubmitted(c->text());
      };
    }
    // The inner field gets the same controller that the surrounding state registers and watches,
    // so edits made in it show up in the published token.
    view->builder = [this, kept, childList, controller, writeBack](const FocusNodePtr& node) {
      return buildField(*kept, childList, controller, writeBack, node);
    };
    return quillon::ViewRef(view);
  };

  if (notifier) {
    return std::make_shared<TovikBoundTextField>(
        notifier,
        [this, kept, childList, controlled, controlledField](const ControllerPtr& controller,
                                                            const TovikTextWriteBack& writeBack) -> quillon::ViewRef {
          // No focus node is passed, since nothing in this case handles keys or publishes focus.
          if (!controlled) return buildField(*kept, childList, controller, writeBack, nullptr);
          return controlledField(controller, writeBack);
        },
        params.getWidgetKey());
  }
  // With no text to start from and nothing to control, the field needs neither controller nor
  // wrapper. A start text of "abc" goes on to the next return, because the text is put into the
  // field by way of a controller.
  if (!controlled && (!initialText || initialText->empty())) return buildField(params, children, nullptr, nullptr, nullptr);
  return std::make_shared<OwnControllerTextField>(
      initialText, [controlledField, controlled, this, kept, childList](const ControllerPtr& controller) {
        if (!controlled) return buildField(*kept, childList, controller, nullptr, nullptr);
        // There is no write-back, as this path has no bound variable to update.
        return controlledField(controller, nullptr);
      },
      params.getWidgetKey());
}

// The names here must match the strings that build and buildField read, and a default of nullopt
// goes with parameters that may stay unset. Of the child names after the parameters, buildField
// looks up `buildCounter` itself; the whole child list also goes to parseInputDecoration. The
// table is static, so the returned pointer stays valid.
const TovikParamTable* TovikTextFieldBuilder::paramTable() const {
  static const std::vector<std::string> textAligns{"left", "right", "center", "justify", "start", "end"};
  static const TovikParamTable table{
      "A material-style text field, optionally bound two ways to a variable, with key bindings, submit on Enter "
      "and focus and token publishing.",
      {
          tovikNamedParam("value", "dynamic", "A variable or expression to bind to, or the initial text."),
          tovikNamedParam("initialValue", "String?", "The initial text when `value` gives none."),
          tovikNamedParam("submitOnEnter", "bool", "Enter (without Shift) calls `onSubmitted` instead of reaching the text.",
               "false"),
          tovikNamedParam("keys", "Map?", "Shortcuts (\"ctrl+s\") to callbacks; `enabled` switches them all."),
          tovikNamedParam("id", "String", "Name under which the ambient `input` reaches this field.", ""),
          tovikNamedParam("token", "dynamic", "A variable that receives the token at the caret."),
          tovikNamedParam("tokenStart", "dynamic", "A variable that receives the token's start index."),
          tovikNamedParam("focused", "dynamic", "A variable that receives whether the field has the focus."),
          tovikNamedParam("style", "TextStyle?", "Style of the text."),
          tovikNamedParam("strutStyle", "StrutStyle?", "Minimum line metrics."),
          tovikNamedParam("onChanged", "Function?", "Called with `value`, the new text, after each edit."),
          tovikNamedParam("onSubmitted", "Function?", "Called with `value`, the text, on the input action or submit on Enter."),
          tovikNamedParam("decoration", "InputDecoration?", "Label, hint, border and the rest; absent: a bare field."),
          tovikNamedParam("keyboardType", "TextInputType?", "The keyboard the platform shows."),
          tovikNamedParam("textCapitalization", "String", "Automatic capital letters.", "none",
               {"words", "sentences", "characters", "none"}),
          tovikNamedParam("textInputAction", "String?", "The input action key.",
               std::nullopt, {"none", "unspecified", "go", "search", "send", "next", "previous", "continueAction",
                              "join", "route", "emergencyCall", "newline", "done"}),
          tovikNamedParam("textDirection", "String?", "Direction of the text.", std::nullopt, {"ltr", "rtl"}),
          tovikNamedParam("textAlign", "String", "Horizontal alignment of the text.", "start", textAligns),
          tovikNamedParam("textAlignVertical", "dynamic", "Vertical alignment: top, center, bottom or a number from -1 to 1."),
          tovikNamedParam("autofocus", "bool", "Takes the focus when first shown.", "false"),
          tovikNamedParam("readOnly", "bool", "The text cannot be edited.", "false"),
          tovikNamedParam("showCursor", "bool?", "Whether the caret shows."),
          tovikNamedParam("obscuringCharacter", "String", "Shown for each character of obscured text.", "\u2022"),
          tovikNamedParam("obscureText", "bool", "Hides the text, as for passwords.", "false"),
          tovikNamedParam("autocorrect", "bool", "Platform autocorrection.", "true"),
          tovikNamedParam("smartDashesType", "String?", "Platform smart dashes; disabled when obscured.", std::nullopt,
               {"disabled", "enabled"}),
          tovikNamedParam("smartQuotesType", "String?", "Platform smart quotes; disabled when obscured.", std::nullopt,
               {"disabled", "enabled"}),
          tovikNamedParam("enableSuggestions", "bool", "Platform suggestions.", "true"),
          tovikNamedParam("maxLengthEnforcement", "String?", "How `maxLength` limits the text.", std::nullopt,
               {"enforced", "truncateAfterCompositionEnds", "none"}),
          tovikNamedParam("maxLines", "int", "Most lines shown; 1 is a single-line field.", "1"),
          tovikNamedParam("minLines", "int?", "Fewest lines shown."),
          tovikNamedParam("expands", "bool", "Fills the height it is given.", "false"),
          tovikNamedParam("maxLength", "int?", "Most characters, shown by a counter."),
          tovikNamedParam("onTapAlwaysCalled", "bool", "Taps reach the tap handler even when they repeat.", "false"),
          tovikNamedParam("enabled", "bool?", "Whether the field takes input."),
          tovikNamedParam("ignorePointers", "bool?", "Whether pointer events are ignored."),
          tovikNamedParam("cursorWidth", "double", "Width of the caret.", "2.0"),
          tovikNamedParam("cursorHeight", "double?", "Height of the caret."),
          tovikNamedParam("cursorRadius", "Radius?", "Corner radius of the caret."),
          tovikNamedParam("cursorColor", "Color?", "Colour of the caret."),
          tovikNamedParam("keyboardAppearance", "String?", "Brightness of the platform keyboard.", std::nullopt,
               {"light", "dark"}),
          tovikNamedParam("scrollPadding", "EdgeInsets?", "Room kept around the field when it is scrolled into view.",
               "all 20"),
          tovikNamedParam("enableInteractiveSelection", "bool?",
               "Whether the user can select; default false only when both read-only and obscured."),
          tovikNamedParam("selectionHeightStyle", "String?", "Height of selection boxes.", std::nullopt,
               {"tight", "max", "includeLineSpacingMiddle", "includeLineSpacingTop", "includeLineSpacingBottom",
                "strut"}),
          tovikNamedParam("selectionWidthStyle", "String?", "Width of selection boxes.", std::nullopt, {"tight", "max"}),
          tovikNamedParam("autofillHints", "List?", "Texts that tell the platform's autofill what to offer."),
          tovikNamedParam("restorationId", "String?", "Identifier for state restoration."),
          tovikNamedParam("enableIMEPersonalizedLearning", "bool", "Whether the input method may learn from the text.",
               "true"),
          tovikNamedParam("mouseCursor", "String?", "The mouse cursor over the field."),
          tovikNamedParam("cursorOpacityAnimates", "bool?", "Whether the caret fades as it blinks."),
          tovikNamedParam("dragStartBehavior", "String", "Where drags start.", "start", {"start", "down"}),
          tovikNamedParam("clipBehavior", "String", "How the field's content is clipped.", "hardEdge",
               {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
          tovikNamedParam("stylusHandwritingEnabled", "bool", "Whether stylus handwriting may enter text.", "true"),
          tovikNamedParam("canRequestFocus", "bool", "Whether the field can take the focus.", "true"),
          tovikNamedParam("hintLocales", "List?", "Languages the input method should offer."),
      },
      {{"buildCounter", false}, {"hint", false}, {"icon", false}, {"label", false}, {"helper", false},
       {"error", false}, {"prefixIcon", false}, {"prefix", false}, {"suffixIcon", false}, {"suffix", false},
       {"counter", false}},
      false};
  return &table;
}

}  // namespace tovik::render
