/*
 * Turns the attributes and child elements of a text form field into a toolkit view. `build` reads
 * the attributes into a shared spec, and `makeField` creates the TextFormField from it inside a
 * Builder, so that validating and saving can find the form from that place in the tree. When
 * `value` yields a notifier, a TovikBoundTextField wraps the field and supplies its controller and
 * write-back; otherwise the field starts from `initialValue`. Validation reads the values held by
 * the nearest TovikFormState, while saving goes out as form intents. The defaults come mostly from
 * the parameter table at the end.
 */
#include "render/builders/widgets/forms/tovik_text_form_field_builder.h"

#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/text_form_field.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/forms/tovik_field_validation.h"
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"
#include "render/builders/widgets/text_input/tovik_text_field_values.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/actions/tovik_form_intents.h"
#include "render/runtime/actions/tovik_form_state.h"

namespace tovik::render {
namespace {

// What the builder reads once and every build of the field shares.
struct FormFieldSpec {
  // Filled in completely by `build` before the spec is shared as const, then passed to the
  // constructor of the TextFormField.
  quillon::TextField textField;
  // Without a name no onSaved handler is installed, so the field takes no part in saving.
  std::optional<std::string> name;
  // Used only by a field without a controller; a missing attribute gives the empty string.
  std::string initialValue;
  std::optional<std::string> forceErrorText;
  // Empty when the attribute is absent, in which case the field gets no validator at all.
  std::optional<TovikFieldValidators> validators;
  // Goes to two places: into `textField` as it is, and onto the form field only when it holds a
  // value.
  std::optional<bool> enabled;
  std::optional<TovikAutovalidateMode> autovalidateMode;
  std::optional<quillon::Color> cursorErrorColor;
  bool selectAllOnFocus = false;
  // Built once and returned for whatever error occurs, so the view does not show the message of
  // the failing rule.
  quillon::ViewRef errorView;
  std::function<void(const std::string&)> onChanged;
  // Belongs on the outermost keyed view: the TovikBoundTextField when there is a notifier, else
  // the TextFormField.
  quillon::KeyRef key;
};

// The optional result lets callers tell a missing attribute from a given one and leave the
// toolkit's own setting alone.
std::optional<std::string> textOf(const TovikParams& params, const TovikParamTable& table, const char* name) {
  return tovikTableGet<std::optional<std::string>>(params, table, name);
}

// The form values a `match` rule compares with: those of the nearest form above, as text.
project::FormFieldValues formValuesAbove(quillon::BuildContext& context) {
  project::FormFieldValues values;
  // The search starts at the field's own build position, so with nested forms the inner one wins.
  // With no form above, the result is an empty map rather than a failure.
  auto* form = context.findAncestorStateOfType<TovikFormState>();
  if (!form) return values;
  for (const auto& [name, value] : form->fieldValues()) {
    // A variable without a value keeps its entry but has no text. For example, a none value under
    // "a" and the text "x" under "b" give two entries: "a" with nullopt and "b" with "x". A rule
    // can thus tell an unset variable from an unknown name.
    values[name] = value.isNone() ? std::nullopt : std::optional<std::string>(language::tovikTextForm(value));
  }
  return values;
}

// Translates the document's mode to the toolkit's. There is no default label, so a compiler that
// warns about unhandled enumerators can point here when a mode is added; until it gets a case, it
// ends up as disabled.
quillon::AutovalidateMode toolkitAutovalidate(TovikAutovalidateMode mode) {
  switch (mode) {
    case TovikAutovalidateMode::always:
      return quillon::AutovalidateMode::always;
    case TovikAutovalidateMode::onUserInteraction:
      return quillon::AutovalidateMode::onUserInteraction;
    case TovikAutovalidateMode::onUnfocus:
      return quillon::AutovalidateMode::onUnfocus;
    case TovikAutovalidateMode::disabled:
      break;
  }
  return quillon::AutovalidateMode::disabled;
}

// The field made by the builder view at its build, in that view's context.
quillon::ViewRef makeField(const std::shared_ptr<const FormFieldSpec>& spec,
                           const std::shared_ptr<quillon::TextEditingController>& controller,
                           const TovikTextWriteBack& writeBack) {
  // The Builder gives a context at the field's own place, below any enclosing form, which the
  // ancestor lookup and the intents need. The lambda captures the shared pointers by value, so the
  // spec and the controller outlive the call that created this view.
  return quillon::makeView<quillon::Builder>([spec, controller, writeBack](quillon::BuildContext& context) {
    // A field with a controller sits inside a TovikBoundTextField that already carries the key, so
    // it gets none here; otherwise one key would stand on two views.
    auto field = std::make_shared<quillon::TextFormField>(spec->textField, controller ? nullptr : spec->key);
    field->controller = controller;
    // With a controller the text comes from there, so `initialValue` is left unset and has no
    // effect on a bound field.
    if (!controller) field->initialValue = spec->initialValue;
    field->forceErrorText = spec->forceErrorText;
    // Assigned only when given, so an absent attribute leaves the form field's own value. The same
    // holds for the autovalidate mode below.
    if (spec->enabled) field->enabled = *spec->enabled;
    if (spec->autovalidateMode) field->autovalidateMode = toolkitAutovalidate(*spec->autovalidateMode);
    field->cursorErrorColor = spec->cursorErrorColor;
    field->selectAllOnFocus = spec->selectAllOnFocus;
    // Installed only when there is a view to show; otherwise the toolkit's own way of showing
    // errors stays in force.
    if (spec->errorView) {
      field->errorBuilder = [view = spec->errorView](quillon::BuildContext&, const std::string&) { return view; };
    }
    // The write-back runs first, so the document's callback is called after the edit has been
    // handed to the bound variable. Both functions are tested because either may be empty, and
    // calling an empty std::function throws.
    field->onChanged = [writeBack, onChanged = spec->onChanged](const std::string& text) {
      if (writeBack) writeBack(text);
      if (onChanged) onChanged(text);
    };
    // The handlers below run after this build returns and need a place to search from. The pointer
    // owns nothing, so they may be called only while the Builder's element exists.
    quillon::BuildContext* place = &context;
    if (spec->validators) {
      // The form values are passed as a function, not as a map, so they are gathered when a rule
      // asks during validation. A `match` rule therefore compares with the values of that moment,
      // not those of the build.
      field->validator = [spec, place](const std::string& text) {
        return tovikValidateField(*spec->validators, text, [place] { return formValuesAbove(*place); });
      };
    }
    if (spec->name) {
      // The name is copied into the handler, which therefore needs nothing further from the spec
      // when the form saves.
      field->onSaved = [name = *spec->name, place](const std::string& text) {
        // Empty text clears the form variable instead of storing an empty string. For a field
        // named "city", the text "Rome" invokes the save intent with "city" and "Rome", while ""
        // invokes the clear intent with "city" alone.
        if (text.empty()) {
          TovikFormClearActionIntent::invoke(*place, name);
        } else {
          TovikFormSaveActionIntent::invoke(*place, name, text);
        }
      };
    }
    return field;
  });
}

// Reads a word and parses it only if it is present. T must be named by the caller because it
// appears only in the result type, while F is deduced from the parser.
template <class T, class F>
std::optional<T> wordOf(const TovikParams& params, const TovikParamTable& table, const char* name, F&& parse) {
  const auto word = textOf(params, table, name);
  if (!word) return std::nullopt;
  // The parser may return either a T or an optional of T, since both convert to the result.
  return parse(*word);
}

}  // namespace

// Reads everything up front and reports through the returned view only. The steps fill one new
// spec per call, so two fields never share settings; the choice between a bound and an unbound
// field comes last, once the spec is complete.
quillon::ViewRef TovikTextFormFieldBuilder::build(const TovikParamsPtr& params,
                                                  const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  const TovikParams& p = *params;
  auto spec = std::make_shared<FormFieldSpec>();
  spec->name = textOf(p, table, "name");
  spec->initialValue = textOf(p, table, "initialValue").value_or("");
  spec->forceErrorText = textOf(p, table, "forceErrorText");
  // An object attribute that cannot be read as such leaves the optional empty, which later means
  // no validator rather than an empty set of rules.
  spec->validators = tovikReadObjectAttribute(p, "validators", "TovikFieldValidators", [](const TovikValueObject& o) {
    return TovikValueParser::parseValidators(o);
  });
  spec->enabled = tovikTableGet<std::optional<bool>>(p, table, "enabled");
  // Stays empty when the word is absent, and `makeField` then leaves the toolkit's mode untouched.
  spec->autovalidateMode =
      wordOf<TovikAutovalidateMode>(p, table, "autovalidateMode", TovikValueParser::parseAutovalidateMode);
  spec->cursorErrorColor = p.getColor("cursorErrorColor");
  // The table lists this as `bool?` without a default, so false is supplied here. Attributes with
  // a default in the table, such as `autofocus`, are read as plain bool instead.
  spec->selectAllOnFocus = tovikTableGet<std::optional<bool>>(p, table, "selectAllOnFocus").value_or(false);
  // The child is built here, once, and not when an error appears. If it builds to an empty view,
  // no errorBuilder is installed later.
  if (auto errorBuilder = tovikGetChildById(children, "errorBuilder")) {
    spec->errorView = buildWidgetFromTovikElement(errorBuilder);
  }
  // Adapts the toolkit's text handler to a callback variable, which takes named arguments. Typing
  // "ab" calls it with a map holding "ab" under "value"; a new map is made for each call, so calls
  // do not share arguments.
  spec->onChanged = p.getCallback<std::function<void(const std::string&)>>(
      "onChanged", [](const language::TovikCallbackVariablePtr& callback) {
        return std::function<void(const std::string&)>([callback](const std::string& text) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("value"), language::TovikValue(text));
          callback->call(arguments);
        });
      });
  // Only stored here, since which view receives it depends on whether `value` is bound.
  spec->key = p.getWidgetKey();

  // A reference into the spec, not a copy: the assignments below must all happen before the spec
  // is handed to `makeField`.
  quillon::TextField& f = spec->textField;
  // The child elements go into the parse as well, because slots such as "hint" or "prefixIcon" are
  // not looked up in this method, which itself picks out just "errorBuilder" and "buildCounter".
  // Without the attribute, a default InputDecoration is used.
  f.decoration = tovikReadObjectAttribute(p, "decoration", "InputDecoration", [&](const TovikValueObject& o) {
                   return tovikToolkitInputDecoration(TovikValueParser::parseInputDecoration(o, children));
                 }).value_or(quillon::InputDecoration{});
  // Only the toolkit style inside the parsed value is taken over; without the attribute the field
  // keeps the style it was constructed with.
  if (auto style = tovikReadObjectAttribute(p, "style", "TextStyle",
                                            [](const TovikValueObject& o) { return TovikValueParser::parseTextStyle(o); })) {
    f.style = style->style;
  }
  // Read for its reports; the toolkit's field lays its lines out by its text style alone.
  (void)tovikReadObjectAttribute(p, "strutStyle", "StrutStyle",
                                 [](const TovikValueObject& o) { return TovikValueParser::parseStrutStyle(o); });
  // The optional result is assigned directly, so an absent attribute leaves the keyboard type
  // without a value.
  f.inputSettings.keyboardType =
      tovikReadObjectAttribute(p, "keyboardType", "TextInputType", [](const TovikValueObject& o) {
        return tovikToolkitValue(TovikValueParser::parseTextInputType(o));
      });
  // Words without a table default are parsed only when given, here and in the similar blocks
  // below. An absent word must not reach the parser, so that the setting the TextField was
  // constructed with remains.
  if (auto word = textOf(p, table, "textCapitalization")) {
    f.inputSettings.textCapitalization = tovikToolkitValue(TovikValueParser::parseTextCapitalization(*word));
  }
  if (auto word = textOf(p, table, "textInputAction")) {
    f.inputSettings.textInputAction = tovikToolkitValue(TovikValueParser::parseTextInputAction(*word));
  }
  if (auto word = textOf(p, table, "textDirection")) f.textDirection = TovikValueParser::parseTextDirection(*word);
  // Here the table supplies "start" for an absent attribute, so there is always a word to parse
  // and no test is needed.
  f.textAlign = TovikValueParser::parseTextAlign(tovikTableGet<std::string>(p, table, "textAlign"));
  {
    // The attribute may be a word or a number, so the resolved value goes to the parser untyped
    // instead of through a typed table read. A none value skips the parser and keeps the toolkit's
    // alignment.
    const language::TovikValue raw = TovikParams::resolve(p["textAlignVertical"]);
    if (!raw.isNone()) f.textAlignVertical = TovikValueParser::parseTextAlignVertical(raw);
  }
  f.autofocus = tovikTableGet<bool>(p, table, "autofocus");
  f.readOnly = tovikTableGet<bool>(p, table, "readOnly");
  // Kept optional so that an absent attribute stays distinct from an explicit false.
  f.showCursor = tovikTableGet<std::optional<bool>>(p, table, "showCursor");
  // An absent attribute gives the bullet character from the table.
  f.obscuringCharacter = tovikTableGet<std::string>(p, table, "obscuringCharacter");
  f.obscureText = tovikTableGet<bool>(p, table, "obscureText");
  f.inputSettings.autocorrect = tovikTableGet<bool>(p, table, "autocorrect");
  if (auto word = textOf(p, table, "smartDashesType")) {
    f.inputSettings.smartDashesType = tovikToolkitValue(TovikValueParser::parseSmartDashesType(*word));
  }
  if (auto word = textOf(p, table, "smartQuotesType")) {
    f.inputSettings.smartQuotesType = tovikToolkitValue(TovikValueParser::parseSmartQuotesType(*word));
  }
  f.inputSettings.enableSuggestions = tovikTableGet<bool>(p, table, "enableSuggestions");
  if (auto word = textOf(p, table, "maxLengthEnforcement")) {
    f.maxLengthEnforcement = tovikToolkitValue(TovikValueParser::parseMaxLengthEnforcement(*word));
  }
  // With neither attribute given, maxLines is 1 from the table and minLines stays empty, which
  // makes a single-line field. A document that sets minLines to 3 must raise maxLines as well,
  // because the default of 1 still applies to it.
  f.maxLines = tovikTableGet<int>(p, table, "maxLines");
  f.minLines = tovikTableGet<std::optional<int>>(p, table, "minLines");
  f.expands = tovikTableGet<bool>(p, table, "expands");
  // Empty means no limit; there is no number that stands for "unlimited" here.
  f.maxLength = tovikTableGet<std::optional<int>>(p, table, "maxLength");
  f.onTapAlwaysCalled = tovikTableGet<bool>(p, table, "onTapAlwaysCalled");
  // The inner field gets the optional itself, while `makeField` sets the form field's flag from
  // the same value, so the two agree whenever the attribute is given.
  f.enabled = spec->enabled;
  f.ignorePointers = tovikTableGet<std::optional<bool>>(p, table, "ignorePointers");
  f.cursorWidth = tovikTableGet<double>(p, table, "cursorWidth");
  f.cursorHeight = tovikTableGet<std::optional<double>>(p, table, "cursorHeight");
  // An absent radius is passed on as an empty optional, as are the optional cursor height and
  // colour around it.
  f.cursorRadius = tovikReadObjectAttribute(p, "cursorRadius", "Radius",
                                            [](const TovikValueObject& o) { return TovikValueParser::parseRadius(o); });
  f.cursorColor = p.getColor("cursorColor");
  if (auto word = textOf(p, table, "keyboardAppearance")) {
    f.inputSettings.keyboardAppearance = tovikToolkitValue(TovikValueParser::parseBrightness(*word));
  }
  // The fallback of 20 lives here and not in the default column of the table, whose description
  // also states it; change the two together.
  f.scrollPadding = tovikReadObjectAttribute(p, "scrollPadding", "EdgeInsets", [](const TovikValueObject& o) {
                      return TovikValueParser::parseEdgeInsets(o);
                    }).value_or(quillon::EdgeInsets::all(20));
  f.enableInteractiveSelection = tovikTableGet<std::optional<bool>>(p, table, "enableInteractiveSelection");
  // The list is replaced only when the attribute is present.
  if (auto hints = tovikReadObjectAttribute(p, "autofillHints", "List<String>", [](const TovikValueObject& o) {
        return TovikValueParser::parseArgumentsToStringList(o);
      })) {
    f.inputSettings.autofillHints = *hints;
  }
  f.inputSettings.restorationId = textOf(p, table, "restorationId");
  f.inputSettings.enableIMEPersonalizedLearning = tovikTableGet<bool>(p, table, "enableIMEPersonalizedLearning");
  if (auto word = textOf(p, table, "mouseCursor")) {
    f.pointerSettings.mouseCursor = tovikToolkitValue(TovikValueParser::parseMouseCursor(*word));
  }
  f.pointerSettings.cursorOpacityAnimates = tovikTableGet<std::optional<bool>>(p, table, "cursorOpacityAnimates");
  if (auto word = textOf(p, table, "selectionHeightStyle")) {
    f.pointerSettings.selectionHeightStyle = tovikToolkitValue(TovikValueParser::parseBoxHeightStyle(*word));
  }
  if (auto word = textOf(p, table, "selectionWidthStyle")) {
    f.pointerSettings.selectionWidthStyle = tovikToolkitValue(TovikValueParser::parseBoxWidthStyle(*word));
  }
  // The table default "start" guarantees a word here, as "hardEdge" does for the clip behaviour
  // below.
  f.pointerSettings.dragStartBehavior =
      tovikToolkitValue(TovikValueParser::parseDragStartBehavior(tovikTableGet<std::string>(p, table, "dragStartBehavior")));
  f.clipBehavior = TovikValueParser::parseClip(tovikTableGet<std::string>(p, table, "clipBehavior"));
  f.inputSettings.stylusHandwritingEnabled = tovikTableGet<bool>(p, table, "stylusHandwritingEnabled");
  f.canRequestFocus = tovikTableGet<bool>(p, table, "canRequestFocus");
  if (auto locales = tovikReadObjectAttribute(p, "hintLocales", "List<Locale>", [](const TovikValueObject& o) {
        return TovikValueParser::parseLocaleList(o);
      })) {
    // Locales are converted one by one and keep their written order, as the document may list them
    // by preference.
    for (const TovikLocale& locale : *locales) f.inputSettings.hintLocales.push_back(tovikToolkitValue(locale));
  }
  // The counter child is built once, and the same view answers every call. The toolkit's arguments
  // are ignored, so the view does not change by itself as the text grows.
  if (auto counter = tovikGetChildById(children, "buildCounter")) {
    quillon::ViewRef counterView = buildWidgetFromTovikElement(counter);
    f.buildCounter = [counterView](quillon::BuildContext&, int, std::optional<int>, bool) { return counterView; };
  }

  // A notifier marks `value` as bound and decides which of the two paths is taken; from here on
  // the spec must not be changed.
  if (TovikValueNotifierPtr notifier = p.getValueNotifier("value", "String")) {
    // Converting to a pointer to const lets the lambda share the spec across rebuilds without
    // being able to alter it.
    std::shared_ptr<const FormFieldSpec> shared = spec;
    // The bound field calls the lambda with its controller and write-back, so the same `makeField`
    // serves both paths. The key goes on this outer view.
    return quillon::makeView<TovikBoundTextField>(
        notifier,
        [shared](const std::shared_ptr<quillon::TextEditingController>& controller,
                 const TovikTextWriteBack& writeBack) { return makeField(shared, controller, writeBack); },
        spec->key);
  }
  // The null controller tells `makeField` to apply the key and the initial text itself, and the
  // empty write-back means edits reach only `onChanged`.
  return makeField(spec, nullptr, nullptr);
}

// Describes the attributes and child slots, and supplies defaults as text: "2.0" for cursorWidth
// is read by `build` as the double 2.0. A row with a default is read there as a plain type, and a
// row without one as an optional, so adding or removing a default means changing the matching read
// too. The names must equal the strings used in `build`.
const TovikParamTable* TovikTextFormFieldBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style text field of the enclosing form: it validates itself with named rules and saves its "
      "text into the form variable of its name; bound two ways when `value` holds a variable.",
      {
          tovikParamSpec("name", "String?", std::nullopt,
                         "The form variable the field saves into; without it the field saves nothing."),
          tovikParamSpec("value", "dynamic", std::nullopt,
                         "A variable or an expression: the field shows its text and writes every edit back."),
          tovikParamSpec("initialValue", "String?", std::nullopt, "The starting text of a field that is not bound."),
          tovikParamSpec("forceErrorText", "String?", std::nullopt, "An error shown whatever the rules say."),
          tovikParamSpec("validators", "FieldValidators?", std::nullopt,
                         "Named rules run in order: email, isEmpty, match, max, maxLength, min, minLength, numeric, "
                         "pattern, phone, url."),
          tovikParamSpec("decoration", "InputDecoration?", std::nullopt,
                         "Label, hint, helper, borders and slots; absent: the standard decoration."),
          tovikParamSpec("keyboardType", "TextInputType?", std::nullopt, "The keyboard the platform shows."),
          tovikParamSpec("textCapitalization", "String?", std::nullopt, "Which letters the keyboard capitalises.",
                         {"none", "words", "sentences", "characters"}),
          tovikParamSpec("textInputAction", "String?", std::nullopt, "The keyboard's action key.",
                         {"none", "unspecified", "done", "go", "search", "send", "next", "previous", "continueAction",
                          "join", "route", "emergencyCall", "newline"}),
          tovikParamSpec("style", "TextStyle?", std::nullopt, "The style of the text."),
          tovikParamSpec("strutStyle", "StrutStyle?", std::nullopt, "The minimum line height."),
          tovikParamSpec("textDirection", "String?", std::nullopt, "The direction of the text.", {"ltr", "rtl"}),
          tovikParamSpec("textAlign", "String", "start", "The horizontal alignment of the text.",
                         {"left", "right", "center", "justify", "start", "end"}),
          tovikParamSpec("textAlignVertical", "dynamic", std::nullopt,
                         "\"top\", \"center\", \"bottom\" or a number from -1 to 1."),
          tovikParamSpec("autofocus", "bool", "false", "Takes the focus when shown."),
          tovikParamSpec("readOnly", "bool", "false", "The text can be selected but not changed."),
          tovikParamSpec("showCursor", "bool?", std::nullopt, "Whether the cursor shows."),
          tovikParamSpec("obscuringCharacter", "String", "\u2022", "Shown for each character of obscured text."),
          tovikParamSpec("obscureText", "bool", "false", "Hides the text, as for a password."),
          tovikParamSpec("autocorrect", "bool", "true", "Lets the keyboard correct words."),
          tovikParamSpec("smartDashesType", "String?", std::nullopt, "Whether the keyboard joins dashes.",
                         {"disabled", "enabled"}),
          tovikParamSpec("smartQuotesType", "String?", std::nullopt, "Whether the keyboard curls quotes.",
                         {"disabled", "enabled"}),
          tovikParamSpec("enableSuggestions", "bool", "true", "Lets the keyboard suggest words."),
          tovikParamSpec("maxLengthEnforcement", "String?", std::nullopt, "How maxLength is kept.",
                         {"none", "enforced", "truncateAfterCompositionEnds"}),
          tovikParamSpec("maxLines", "int", "1", "The most lines shown."),
          tovikParamSpec("minLines", "int?", std::nullopt, "The fewest lines shown."),
          tovikParamSpec("expands", "bool", "false", "Fills the height it is given."),
          tovikParamSpec("maxLength", "int?", std::nullopt, "The most characters; absent: no limit."),
          tovikParamSpec("onChanged", "Function?", std::nullopt, "Called with `value`, the new text, after each edit."),
          tovikParamSpec("onTapAlwaysCalled", "bool", "false", "Taps reach the field also while it has the focus."),
          tovikParamSpec("enabled", "bool?", std::nullopt, "Whether the field takes input."),
          tovikParamSpec("ignorePointers", "bool?", std::nullopt, "Whether the field ignores the pointer."),
          tovikParamSpec("cursorWidth", "double", "2.0", "The width of the cursor."),
          tovikParamSpec("cursorHeight", "double?", std::nullopt, "The height of the cursor."),
          tovikParamSpec("cursorRadius", "Radius?", std::nullopt, "The rounding of the cursor."),
          tovikParamSpec("cursorColor", "Color?", std::nullopt, "The colour of the cursor."),
          tovikParamSpec("cursorErrorColor", "Color?", std::nullopt, "The cursor's colour while an error shows."),
          tovikParamSpec("keyboardAppearance", "String?", std::nullopt, "The keyboard's brightness.",
                         {"light", "dark"}),
          tovikParamSpec("scrollPadding", "EdgeInsets?", std::nullopt,
                         "Room kept around the field when it scrolls into view; absent: 20.0 on every side."),
          tovikParamSpec("enableInteractiveSelection", "bool?", std::nullopt, "Whether the text can be selected."),
          tovikParamSpec("selectAllOnFocus", "bool?", std::nullopt, "Selects the whole text when the field gains the focus."),
          tovikParamSpec("autofillHints", "List?", std::nullopt, "What the platform's autofill may fill in."),
          tovikParamSpec("autovalidateMode", "String?", std::nullopt,
                         "When the field checks itself; absent: only when the form asks.",
                         {"disabled", "always", "onUserInteraction", "onUnfocus"}),
          tovikParamSpec("restorationId", "String?", std::nullopt, "The name its text is restored under."),
          tovikParamSpec("enableIMEPersonalizedLearning", "bool", "true", "Lets the keyboard learn from the input."),
          tovikParamSpec("mouseCursor", "String?", std::nullopt, "The pointer's shape over the field."),
          tovikParamSpec("cursorOpacityAnimates", "bool?", std::nullopt, "Whether the cursor fades as it blinks."),
          tovikParamSpec("selectionHeightStyle", "String?", std::nullopt, "How high the selection is drawn.",
                         {"tight", "max", "includeLineSpacingMiddle", "includeLineSpacingTop",
                          "includeLineSpacingBottom", "strut"}),
          tovikParamSpec("selectionWidthStyle", "String?", std::nullopt, "How wide the selection is drawn.",
                         {"tight", "max"}),
          tovikParamSpec("dragStartBehavior", "String", "start", "Where a drag starts.", {"start", "down"}),
          tovikParamSpec("clipBehavior", "String", "hardEdge", "How the content is clipped.",
                         {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
          tovikParamSpec("stylusHandwritingEnabled", "bool", "true", "Lets a stylus write into the field."),
          tovikParamSpec("canRequestFocus", "bool", "true", "Whether the field can take the focus."),
          tovikParamSpec("hintLocales", "List?", std::nullopt, "The languages the keyboard should offer."),
      },
      {{std::string("errorBuilder"), false},
       {std::string("buildCounter"), false},
       {std::string("hint"), false},
       {std::string("icon"), false},
       {std::string("label"), false},
       {std::string("helper"), false},
       {std::string("error"), false},
       {std::string("prefixIcon"), false},
       {std::string("prefix"), false},
       {std::string("suffixIcon"), false},
       {std::string("suffix"), false},
       {std::string("counter"), false}}};
  // The table is a function-local static, so the pointer stays valid after the call and the caller
  // does not own it.
  return &table;
}

}  // namespace tovik::render
