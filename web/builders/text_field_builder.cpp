/*
 * Builds text inputs with their label, affixes, icon, message row and counter. The work has two
 * stages: buildInput makes the bare "input" or "textarea" with its attributes, bindings and
 * styles, and assemble adds the boxes the decoration calls for. Between them travels a
 * TextFieldInput, whose geometry is a copy of the box-like styles, so that assemble can move these
 * from the input to a surrounding box. The form field variant runs the same two stages and adds
 * its rules and an error node in between. The form, the Cupertino field and the search bar are
 * independent of this path.
 */
#include "web/builders/text_field_builder.h"

#include <cmath>

#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// Must name every property that applyGeometry_ can put into the geometry map. A property missing
// here would stay on the input as well as on the box, for instance as a second background or a
// doubled padding.
constexpr const char* kGeometryProperties[] = {
    "padding",    "background",    "min-height",     "max-height",     "min-width", "max-width",
    "box-shadow", "border-radius", "--rfield-focus", "--rfield-error", "height"};

// Turns a missing value into empty text, so that a field bound to an unset variable starts out
// blank.
std::string fieldTextOf(const TovikValue& value) {
  return value.isNone() ? "" : language::tovikTextForm(value);
}

// Whether the build-time text form of a parameter is the word.
bool fieldReads(const language::TovikElement* element, const char* name, const char* word) {
  if (!element) return false;
  TovikValue value = ElementRead::read(*element, std::string(name));
  return !value.isNone() && language::tovikTextForm(value) == word;
}

// This and the following helpers accept a null element and answer "not given", which lets the
// callers chain through an absent decoration, style or border without tests.
std::optional<std::string> fieldText(const language::TovikElement* element, const char* name) {
  if (!element) return std::nullopt;
  return ElementRead::strAt(*element, std::string(name));
}

std::optional<std::string> fieldColour(const language::TovikElement* element, const char* name) {
  if (!element) return std::nullopt;
  return CssValueParser::color(ElementRead::read(*element, std::string(name)));
}

// Shares ownership of the object. A caller that writes .get() on the result directly may use the
// pointer only within that same expression.
std::shared_ptr<language::TovikObjectElement> fieldObject(const language::TovikElement* element,
                                                          const char* name) {
  if (!element) return nullptr;
  return ElementRead::objAt(*element, name);
}

// Hands the raw parameter to staticNum instead of evaluating it through ElementRead::read.
std::optional<double> fieldStaticNum(const language::TovikElement* element, const char* name) {
  if (!element) return std::nullopt;
  return CssValueParser::staticNum(ElementRead::rawAt(*element, std::string(name)));
}

// Infinity and NaN count as not given, since neither has a whole number. The bounds of 2^53 are
// the range in which a double still holds every integer exactly.
std::optional<long long> fieldInteger(const language::TovikElement& element, const char* name) {
  auto number = ElementRead::numAt(element, std::string(name));
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return clampedWholeNumber(*number, -(std::int64_t{1} << 53), std::int64_t{1} << 53);
}

// Adds to an existing class list instead of replacing it, because buildInput and assemble both put
// a class on the same input.
void appendClass(WebNode& node, const std::string& name) {
  const std::string* existing = node.attributes.find("class");
  node.attributes.set("class", existing && !existing->empty() ? *existing + " " + name : name);
}

WebNodePtr fieldSpan(const std::string& text) {
  auto span = makeNode("span");
  span->text = text;
  return span;
}

// Shortens to two values when opposite sides agree: 16, 12, 16, 12 gives "16px 12px". Otherwise
// the order is top, right, bottom, left as CSS demands, which is also the order of the parameters.
std::string paddingText(double top, double right, double bottom, double left) {
  auto px = [](double value) { return shortestNumberText(value) + "px"; };
  if (top == bottom && left == right) return px(top) + " " + px(left);
  return px(top) + " " + px(right) + " " + px(bottom) + " " + px(left);
}

}  // namespace

// Needs at least one hint, because front() on an empty vector is undefined; applyBrowserHints_
// tests for that. Hints after the first are ignored, and a name not in the table goes through
// unchanged, so "email" stays "email".
std::string TextFieldWebBuilder::autocomplete(const std::vector<std::string>& hints, bool obscured) {
  const std::string& first = hints.front();
  if (first == "password") return obscured ? "current-password" : "password";
  static const std::pair<const char*, const char*> table[] = {
      {"newPassword", "new-password"}, {"oneTimeCode", "one-time-code"},
      {"telephoneNumber", "tel"},      {"givenName", "given-name"},
      {"familyName", "family-name"},   {"streetAddressLine1", "address-line1"},
      {"postalCode", "postal-code"},   {"creditCardNumber", "cc-number"}};
  for (const auto& [hint, token] : table) {
    if (first == hint) return token;
  }
  return first;
}

// Draws a border as an inset shadow, which takes up no room, so a thicker focus border does not
// shift the text. With width 2 and colour C, an outline gives "inset 0 0 0 2px C" on all four
// sides, while other kinds give "inset 0 -2px 0 0 C", a line at the bottom. The kind "none" gives
// no shadow.
std::optional<std::string> TextFieldWebBuilder::borderShadow(const language::TovikElement* border,
                                                             const std::string& kind) {
  if (kind == "none") return std::nullopt;
  auto side = fieldObject(border, "borderSide");
  // A null border or side falls through to width 1 and the theme's border colour, so an
  // undecorated field still gets its line.
  double width = fieldStaticNum(side.get(), "width").value_or(1);
  std::string colour = fieldColour(side.get(), "color")
                           .value_or(kind == "outline" ? "var(--border, rgba(0,0,0,0.38))"
                                                       : "var(--border, rgba(0,0,0,0.42))");
  std::string w = shortestNumberText(width) + "px ";
  if (kind == "outline") return "inset 0 0 0 " + w + colour;
  return "inset 0 -" + w + "0 0 " + colour;
}

void TextFieldWebBuilder::applyBrowserHints_(const language::TovikElement& element, WebNode& input,
                                             FieldLines lines, bool obscured) {
  // The keyboard type may replace the "type" that buildInput has set. An obscured field is left
  // out, or an email keyboard would turn its "password" type into readable text; a "textarea" has
  // no type.
  if (lines == FieldLines::single && !obscured) {
    if (auto keyboard = ElementRead::objAt(element, "keyboardType")) {
      // The variant's name is the first positional argument of the keyboardType object.
      std::string variant = ElementRead::strAt(*keyboard, std::int64_t{0}).value_or("");
      if (variant == "emailAddress") input.attributes.set("type", "email");
      if (variant == "url") input.attributes.set("type", "url");
      if (variant == "phone") input.attributes.set("type", "tel");
      if (variant == "number" || variant == "numberWithOptions" || variant == "datetime") {
        // Changes only the on-screen keyboard. The type stays "text", so the browser does not
        // apply its own rules for number inputs.
        input.attributes.set("inputmode", "numeric");
      }
      if (variant == "webSearch") input.attributes.set("type", "search");
    }
  }
  if (auto hintsObject = ElementRead::objAt(element, "autofillHints")) {
    std::vector<std::string> hints;
    for (std::size_t i = 0; i < hintsObject->positional.size(); ++i) {
      TovikValue hint = ElementRead::read(*hintsObject, static_cast<std::int64_t>(i));
      if (!hint.isNone()) hints.push_back(language::tovikTextForm(hint));
    }
    // The test is required by autocomplete, and it also covers a list whose hints all read as
    // none.
    if (!hints.empty()) input.attributes.set("autocomplete", autocomplete(hints, obscured));
  }
  if (fieldReads(&element, "autofocus", "true")) input.attributes.set("autofocus", "autofocus");
  if (auto capitalization = ElementRead::strAt(element, std::string("textCapitalization"))) {
    // HTML spells the switched-off state "off"; other words pass through as they are.
    input.attributes.set("autocapitalize", *capitalization == "none" ? "off" : *capitalization);
  }
  // Either parameter set to false is enough, as both end in the same browser switch.
  if (fieldReads(&element, "autocorrect", "false") || fieldReads(&element, "enableSuggestions", "false")) {
    input.attributes.set("spellcheck", "false");
  }
  if (auto direction = ElementRead::strAt(element, std::string("textDirection"));
      direction == "rtl" || direction == "ltr") {
    // Words other than "rtl" and "ltr" are dropped, and the field then inherits the direction of
    // the page.
    input.attributes.set("dir", *direction);
  }
  if (fieldReads(&element, "showCursor", "false")) input.styles.set("caret-color", "transparent");
  if (fieldReads(&element, "enableInteractiveSelection", "false")) input.styles.set("user-select", "none");
  // Replaces the "rows" that buildInput has filled from maxLines, so this has to run after it:
  // with minLines 2 and maxLines 5 the field shows two rows.
  if (auto minimum = fieldInteger(element, "minLines");
      minimum && *minimum > 0 && lines == FieldLines::multi) {
    input.attributes.set("rows", std::to_string(*minimum));
  }
}

// Writes text styles straight onto the input and gathers the box-like ones in a separate map,
// which is copied onto the input at the end and returned as well. A plain field uses the copy on
// the input; a decorated one gets the returned map on its surrounding box. A new box-like style
// therefore belongs in the map and in kGeometryProperties.
StyleMap TextFieldWebBuilder::applyGeometry_(const language::TovikElement& element,
                                             const language::TovikElement* decoration, WebNode& input,
                                             bool plainTextField) {
  auto style = ElementRead::objAt(element, "style");
  auto fontSize = fieldStaticNum(style.get(), "fontSize");
  input.styles.set("font-size",
                   fontSize ? shortestNumberText(*fontSize) + "px" : "var(--text-bodyLarge-size, 16px)");
  input.styles.set("line-height", "1.5");
  input.styles.set("color", fieldColour(style.get(), "color").value_or("var(--textPrimary, #0F172A)"));
  if (auto weight = CssValueParser::fontWeight(fieldText(style.get(), "fontWeight"))) {
    input.styles.set("font-weight", *weight);
  }
  if (auto align = ElementRead::strAt(element, std::string("textAlign")); align && *align != "start") {
    // "start" is the CSS default and is not written; "end" is written as "right".
    input.styles.set("text-align", *align == "end" ? "right" : *align);
  }
  if (auto caret = fieldColour(&element, "cursorColor")) input.styles.set("caret-color", *caret);

  StyleMap geometry;
  if (fieldReads(&element, "expands", "true")) geometry.set("height", "100%");
  // An inline style cannot reach the ::placeholder of an input, so the hint's colour, size and
  // weight are passed on as custom properties. They go onto the input and not into the geometry,
  // because the placeholder stays with the input when a box is added.
  if (auto hintStyle = fieldObject(decoration, "hintStyle")) {
    if (auto colour = fieldColour(hintStyle.get(), "color")) input.styles.set("--rfield-ph-c", *colour);
    if (auto size = fieldStaticNum(hintStyle.get(), "fontSize")) {
      input.styles.set("--rfield-ph-s", shortestNumberText(*size) + "px");
    }
    if (auto weight = CssValueParser::fontWeight(fieldText(hintStyle.get(), "fontWeight"))) {
      input.styles.set("--rfield-ph-w", *weight);
    }
  }

  // Three things collapse a field: a plain TextField with no decoration, a decoration whose first
  // positional argument is "collapsed", or isCollapsed set to true. Such a field gets zero padding
  // and no border, fill or constraints.
  bool collapsed = (plainTextField && !decoration) ||
                   (decoration && ElementRead::strAt(*decoration, std::int64_t{0}) ==
                                      std::optional<std::string>("collapsed")) ||
                   fieldReads(decoration, "isCollapsed", "true");
  if (collapsed) {
    geometry.set("padding", "0");
  } else {
    // Either the field or its decoration can disable it.
    bool disabled = fieldReads(&element, "enabled", "false") || fieldReads(decoration, "enabled", "false");
    std::shared_ptr<language::TovikObjectElement> border;
    if (disabled) border = fieldObject(decoration, "disabledBorder");
    // The resting border is the first one found: disabledBorder for a disabled field, errorBorder
    // when errorText is not empty, then enabledBorder, then border. A disabled field without a
    // disabledBorder can thus still show the error border.
    if (!border && !fieldText(decoration, "errorText").value_or("").empty()) {
      border = fieldObject(decoration, "errorBorder");
    }
    if (!border) border = fieldObject(decoration, "enabledBorder");
    if (!border) border = fieldObject(decoration, "border");
    // The kind is the first positional argument of the border; without a border or an argument it
    // is "underline".
    std::string kind =
        border ? ElementRead::strAt(*border, std::int64_t{0}).value_or("underline") : "underline";
    bool outlined = kind == "outline";
    bool filled = fieldReads(decoration, "filled", "true");
    bool dense = fieldReads(decoration, "isDense", "true");
    bool labelled = decoration && ElementRead::hasAt(*decoration, "labelText");

    double top, bottom, left, right;
    // An explicit contentPadding replaces all the defaults below, though an outlined field still
    // adds its 4px at the sides.
    if (auto insets = CssValueParser::edgeInsetsValues(fieldObject(decoration, "contentPadding").get())) {
      top = insets->top;
      right = insets->right;
      bottom = insets->bottom;
      left = insets->left;
    } else {
      // A label inside an underlined field needs room above the text: 24 over 8, or 16 over 4 when
      // dense. An outlined field uses 16 or 12 on both edges, and a plain one 12 or 4.
      top = labelled && !outlined ? (dense ? 16 : 24) : outlined ? (dense ? 12 : 16) : (dense ? 4 : 12);
      bottom = labelled && !outlined ? (dense ? 4 : 8) : top;
      left = outlined ? 12 : filled ? 16 : 0;
      right = left;
    }
    // Adds to both the default and a given padding: the default of 12 becomes 16, so an outlined
    // field that is not dense ends with "16px 16px".
    if (outlined) {
      left += 4;
      right += 4;
    }
    geometry.set("padding", paddingText(top, right, bottom, left));
    if (filled) {
      geometry.set(
          "background",
          fieldColour(decoration, "fillColor").value_or("var(--backgroundElevated, rgba(0,0,0,0.04))"));
    }
    // Each limit is written on its own, and one that yields no static number leaves its property
    // out.
    if (auto constraints = fieldObject(decoration, "constraints")) {
      for (auto [name, property] :
           {std::pair{"minHeight", "min-height"}, std::pair{"maxHeight", "max-height"},
            std::pair{"minWidth", "min-width"}, std::pair{"maxWidth", "max-width"}}) {
        if (auto number = fieldStaticNum(constraints.get(), name)) {
          geometry.set(property, shortestNumberText(*number) + "px");
        }
      }
    }
    if (auto shadow = borderShadow(border.get(), kind)) geometry.set("box-shadow", *shadow);
    // A missing radius gives an outline "4px". Other kinds get an explicit "0", since a rounded
    // corner would bend the ends of the bottom line.
    geometry.set(
        "border-radius",
        outlined
            ? CssValueParser::borderRadius(fieldObject(border.get(), "borderRadius").get()).value_or("4px")
            : std::string("0"));
    // The focus and error borders are drawn in the kind of the resting border and not in their
    // own, so a field does not jump from a line to a frame. With a resting kind of "none" neither
    // property is written.
    std::string stateKind = outlined ? "outline" : kind;
    if (auto focused = fieldObject(decoration, "focusedBorder")) {
      if (auto shadow = borderShadow(focused.get(), stateKind)) geometry.set("--rfield-focus", *shadow);
    }
    if (auto error = fieldObject(decoration, "errorBorder")) {
      if (auto shadow = borderShadow(error.get(), stateKind)) geometry.set("--rfield-error", *shadow);
    }
  }
  // Runs after buildInput has set its base styles, so a fill colour from here replaces the
  // "transparent" background set there.
  for (const auto& [property, value] : geometry) input.styles.set(property, value);
  return geometry;
}

// Creates the node first, then its bindings, attributes and base styles, and leaves applyGeometry_
// to the end. The result keeps the decoration alive for assemble, which reads it again.
TextFieldInput TextFieldWebBuilder::buildInput(const language::TovikElement& element) {
  TextFieldInput field;
  field.decoration = ElementRead::objAt(element, "decoration");
  const language::TovikElement* decoration = field.decoration.get();
  bool obscured = fieldReads(&element, "obscureText", "true");
  long long lines = fieldInteger(element, "maxLines").value_or(1);
  // More than one line needs a "textarea", which cannot mask its text, so obscureText wins over
  // maxLines. A missing maxLines counts as 1, and 0 or a negative number also gives a single line.
  field.lines = lines >= 2 && !obscured ? FieldLines::multi : FieldLines::single;
  bool multi = field.lines == FieldLines::multi;

  auto input = makeNode(multi ? "textarea" : "input");
  if (multi) {
    input->attributes.set("rows", std::to_string(lines));
  } else {
    input->attributes.set("type", obscured ? "password" : "text");
  }
  auto obscureVariable = ElementRead::varAt(element, std::string("obscureText"));
  auto obscureExpression = ElementRead::exprAt(element, std::string("obscureText"));
  // A constant needs no binding, since the type above already reflects it. A variable is preferred
  // over an expression, and an expression is bound only if it is reactive.
  if (obscureVariable || (obscureExpression && obscureExpression->isReactive())) {
    Binding binding;
    binding.target = BindTarget::attribute;
    binding.name = "type";
    binding.variable = obscureVariable;
    binding.expression = obscureVariable ? nullptr : obscureExpression;
    // Turns the truth of the bound value into one of the two type words when the value changes in
    // the browser.
    binding.wrap = "((_o) => R$op.t(_o) ? 'password' : 'text')($1)";
    input->bindings.push_back(std::move(binding));
  }
  // The field's own "hint" comes first, then "placeholder", then the decoration's hintText.
  auto placeholder = ElementRead::strAt(element, std::string("hint"));
  if (!placeholder) placeholder = ElementRead::strAt(element, std::string("placeholder"));
  if (!placeholder) placeholder = fieldText(decoration, "hintText");
  if (placeholder) input->attributes.set("placeholder", *placeholder);

  // A "textarea" carries its initial text as content, whereas an "input" has a "value" attribute;
  // the two are not interchangeable in HTML.
  auto setText = [&](const std::string& text) {
    if (multi) {
      input->text = text;
    } else {
      input->attributes.set("value", text);
    }
  };
  // A variable supplies both the starting text and a two-way binding, in which the "input" event
  // carries typing back. In that case initialValue is not read at all.
  if (auto variable = ElementRead::varAt(element, std::string("value"))) {
    setText(fieldTextOf(variable->value()));
    Binding binding;
    binding.target = BindTarget::value;
    binding.name = "value";
    binding.variable = variable;
    binding.event = "input";
    input->bindings.push_back(std::move(binding));
  } else {
    TovikValue initial = ElementRead::read(element, std::string("initialValue"));
    // A fixed "value" serves as the starting text when initialValue is none.
    if (initial.isNone()) initial = ElementRead::read(element, std::string("value"));
    if (!initial.isNone()) setText(language::tovikTextForm(initial));
  }
  // Must follow the lines that set "type" and "rows", because it replaces them where the element
  // is more precise.
  applyBrowserHints_(element, *input, field.lines, obscured);
  if (auto callback = ElementRead::cbAt(element, "onChanged")) {
    Binding binding;
    binding.target = BindTarget::event;
    binding.name = "input";
    binding.callback = callback;
    input->bindings.push_back(std::move(binding));
  }
  if (auto callback = ElementRead::cbAt(element, "onSubmitted")) {
    Binding binding;
    binding.target = BindTarget::event;
    binding.name = "keydown";
    binding.callback = callback;
    // The handler listens to every key, and the guard lets only Enter through to the callback.
    binding.guard = "_e.key === 'Enter'";
    input->bindings.push_back(std::move(binding));
  }
  if (auto action = ElementRead::strAt(element, std::string("textInputAction"))) {
    // Passes on only words that HTML knows for enterkeyhint; another action leaves the key as the
    // browser shows it.
    for (const char* word : {"next", "done", "go", "send", "search", "previous"}) {
      if (*action == word) input->attributes.set("enterkeyhint", word);
    }
  }
  if (fieldReads(&element, "enabled", "false")) input->attributes.set("disabled", "disabled");
  if (fieldReads(&element, "readOnly", "true")) input->attributes.set("readonly", "readonly");
  if (auto maximum = ElementRead::numAt(element, std::string("maxLength"))) {
    input->attributes.set("maxlength", shortestNumberText(*maximum));
  }
  appendClass(*input, "rfield");
  // Removes the browser's own look. These come before applyGeometry_, which may set some of the
  // same properties again.
  for (auto [property, value] :
       {std::pair{"box-sizing", "border-box"}, std::pair{"width", "100%"},
        std::pair{"font-family", "inherit"}, std::pair{"background", "transparent"},
        std::pair{"outline", "none"}, std::pair{"margin", "0"}, std::pair{"border", "none"}}) {
    input->styles.set(property, value);
  }
  // Takes away the drag handle a browser gives a "textarea".
  if (multi) input->styles.set("resize", "none");
  // The last argument is true for the element named "TextField" alone; other fields without a
  // decoration keep their underline and padding.
  field.geometry =
      applyGeometry_(element, decoration, *input, element.name == std::optional<std::string>("TextField"));
  field.input = std::move(input);
  return field;
}

// Must not shrink beside the input, and "pre" keeps blanks at the ends, so a prefix ending in a
// space stays apart from the typed text.
WebNodePtr TextFieldWebBuilder::affixText_(const std::string& text) {
  auto span = fieldSpan(text);
  span->styles.set("flex", "0 0 auto");
  span->styles.set("white-space", "pre");
  return span;
}

// Lies over the input at the top left of the box. It lets clicks through, so a press on the label
// still lands in the field.
WebNodePtr TextFieldWebBuilder::label_(const language::TovikElement& decoration, const std::string& text) {
  auto span = fieldSpan(text);
  span->attributes.set("data-tovik-label", "");
  span->styles.set("position", "absolute");
  span->styles.set("left", "0");
  span->styles.set("top", "0");
  span->styles.set("pointer-events", "none");
  span->styles.set("transform-origin", "left top");
  span->styles.set("transition", "transform .15s, font-size .15s, color .15s");
  // Marks a label that is to stay raised even while the field is empty.
  if (fieldReads(&decoration, "floatingLabelBehavior", "always")) span->styles.set("--rfield-lab-up", "1");
  if (auto colour = fieldColour(fieldObject(&decoration, "labelStyle").get(), "color")) {
    span->styles.set("color", *colour);
  }
  return span;
}

// A counterText in the decoration decides alone: its text is shown, and an empty one suppresses
// the counter even when maxLength is set. Otherwise maxLength is required, and null means there is
// no counter.
WebNodePtr TextFieldWebBuilder::counter_(const language::TovikElement& element,
                                         const language::TovikElement* decoration) {
  if (decoration && ElementRead::hasAt(*decoration, "counterText")) {
    std::string text = fieldText(decoration, "counterText").value_or("");
    if (text.empty()) return nullptr;
    auto span = fieldSpan(text);
    span->attributes.set("data-tovik-counter", "");
    span->styles.set("padding-top", "4px");
    return span;
  }
  auto maximum = ElementRead::numAt(element, std::string("maxLength"));
  if (!maximum) return nullptr;
  std::string limit = shortestNumberText(*maximum);
  auto variable = ElementRead::varAt(element, std::string("value"));
  std::size_t length = 0;
  if (variable) {
    // Counts characters as the browser's string length does for the usual texts.
    std::string text = fieldTextOf(variable->value());
    // Counts the UTF-8 bytes that start a character and skips continuation bytes, which have the
    // form 10xxxxxx. An "é" takes two bytes and counts once; "hello" with a limit of 20 shows
    // "5/20".
    for (unsigned char c : text) length += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  auto span = fieldSpan(std::to_string(length) + "/" + limit);
  span->attributes.set("data-tovik-counter", "");
  span->styles.set("flex", "0 0 auto");
  span->styles.set("color", "var(--textMuted, #6B7280)");
  span->styles.set("padding-top", "4px");
  if (variable) {
    Binding binding;
    binding.target = BindTarget::text;
    binding.variable = variable;
    // Repeats the count in the browser from the bound value. The "|| ''" makes a missing value
    // count as 0 instead of failing on length.
    binding.wrap = "(($1) || '').length + '/" + limit + "'";
    span->bindings.push_back(std::move(binding));
  }
  return span;
}

// Builds the row under the field with one message at the left and the counter at the right. It
// returns null when there is nothing to show, and assemble then leaves out the outer wrapper.
WebNodePtr TextFieldWebBuilder::subRow_(const language::TovikElement& element,
                                        const language::TovikElement* decoration, WebNodePtr errorNode) {
  auto helper = fieldText(decoration, "helperText");
  auto error = fieldText(decoration, "errorText");
  auto counter = counter_(element, decoration);
  if (!errorNode && !helper && !error && !counter) return nullptr;
  WebNodePtr message;
  // One message is shown at a time: a given error node first, then errorText, then helperText. A
  // form field with rules therefore has its error node here in place of the helper.
  if (errorNode) {
    message = std::move(errorNode);
  } else if (error) {
    message = fieldSpan(*error);
    message->attributes.set("data-tovik-error", "");
    message->styles.set("color", "var(--error, #B3261E)");
    message->styles.set("padding-top", "4px");
  } else if (!helper) {
    // An empty span holds the left place; with space-between a lone counter would move to the left
    // edge.
    message = makeNode("span");
  } else {
    message = fieldSpan(*helper);
    message->attributes.set("data-tovik-helper", "");
    message->styles.set("color", "var(--textMuted, #6B7280)");
    message->styles.set("padding-top", "4px");
  }
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("justify-content", "space-between");
  styles.set("gap", "8px");
  styles.set("font-size", "12px");
  styles.set("line-height", "16px");
  auto row = makeNode("div", std::move(styles));
  row->attributes.set("data-tovik-sub", "");
  row->children.push_back(std::move(message));
  if (counter) row->children.push_back(std::move(counter));
  return row;
}

// Places the child only if one of the element's child elements has the id "prefixIcon" or
// "suffixIcon"; the first match decides the side. Without a match the result is null and the child
// is not used.
WebNodePtr TextFieldWebBuilder::iconSlot_(const language::TovikElement& element, WebNodePtr child) {
  if (!child) return nullptr;
  for (const auto& childElement : element.childElements()) {
    auto id = ElementRead::strAt(*childElement, std::string("id"));
    if (id != std::optional<std::string>("prefixIcon") && id != std::optional<std::string>("suffixIcon"))
      continue;
    StyleMap styles;
    styles.set("flex", "0 0 auto");
    styles.set("display", "flex");
    styles.set("align-items", "center");
    styles.set("align-self", "center");
    // With no height of its own the slot does not raise the field; the icon spills out evenly
    // above and below, centred on the line.
    styles.set("height", "0");
    // The slot is appended after the input in either case, and the order property moves a prefix
    // icon to the front.
    styles.set("order", *id == "prefixIcon" ? "-1" : "1");
    auto slot = makeNode("div", std::move(styles));
    slot->children.push_back(std::move(child));
    return slot;
  }
  return nullptr;
}

// Works from the inside out: the bare input, then a box around it for label, affixes and icon,
// then a column with the message row. A layer that has nothing to hold is left out, so a plain
// field stays a single node. Ownership of field, child and error node passes to this call.
WebNodePtr TextFieldWebBuilder::assemble(const language::TovikElement& element, TextFieldInput field,
                                         WebNodePtr child, WebNodePtr errorNode) {
  // The pointer stays valid because the parameter "field" holds the decoration until the call
  // ends, even after its input has been moved out.
  const language::TovikElement* decoration = field.decoration.get();
  auto prefix = fieldText(decoration, "prefixText");
  auto suffix = fieldText(decoration, "suffixText");
  auto label = fieldText(decoration, "labelText");
  auto icon = iconSlot_(element, std::move(child));
  auto sub = subRow_(element, decoration, std::move(errorNode));
  WebNodePtr input = std::move(field.input);
  if (!prefix && !suffix && !label && !icon && !sub) return input;

  WebNodePtr inner = std::move(input);
  if (prefix || suffix || label || icon) {
    StyleMap cleaned;
    // Copies over the styles that are not in kGeometryProperties; the box below gets the geometry
    // instead, so border, fill and padding enclose the affixes and the icon too.
    for (const auto& [property, value] : inner->styles) {
      bool geometric = false;
      for (const char* name : kGeometryProperties) geometric = geometric || property == name;
      if (!geometric) cleaned.set(property, value);
    }
    inner->styles = std::move(cleaned);
    // Makes the input an unadorned part of the flex row. It takes the remaining width, may shrink
    // below its natural size, and draws no border of its own on focus, since the box does that.
    for (auto [property, value] :
         {std::pair{"flex", "1"}, std::pair{"min-width", "0"}, std::pair{"width", "auto"},
          std::pair{"background", "transparent"}, std::pair{"padding", "0"}, std::pair{"box-shadow", "none"},
          std::pair{"--rfield-focus", "none"}}) {
      inner->styles.set(property, value);
    }
    if (label) {
      appendClass(*inner, "rfield-lab");
      // An input without a placeholder never matches :placeholder-shown. The single blank keeps
      // that state usable for telling an empty field from a filled one, without showing any text.
      if (!inner->attributes.contains("placeholder")) inner->attributes.set("placeholder", " ");
    }
    StyleMap styles;
    styles.set("position", "relative");
    styles.set("display", "flex");
    styles.set("align-items", field.lines == FieldLines::multi ? "stretch" : "center");
    styles.set("width", "100%");
    // Comes after the fixed styles, so a value from the geometry has the last word.
    for (const auto& [property, value] : field.geometry) styles.set(property, value);
    auto box = makeNode("div", std::move(styles));
    box->attributes.set("data-tovik-box", "");
    box->attributes.set("class", "rfield-box");
    if (prefix) box->children.push_back(affixText_(*prefix));
    box->children.push_back(std::move(inner));
    if (suffix) box->children.push_back(affixText_(*suffix));
    if (icon) box->children.push_back(std::move(icon));
    // The decoration cannot be null here, because the label's text was read from it. Standing
    // after the input, the label can be reached by CSS sibling selectors that depend on the
    // input's state.
    if (label) box->children.push_back(label_(*decoration, *label));
    inner = std::move(box);
  }
  if (!sub) return inner;
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("flex-direction", "column");
  styles.set("width", "100%");
  auto wrapper = makeNode("div", std::move(styles));
  wrapper->attributes.set("data-tovik-field", "");
  wrapper->children.push_back(std::move(inner));
  wrapper->children.push_back(std::move(sub));
  return wrapper;
}

// Passes no error node, so the message row can hold only errorText or helperText.
WebNodePtr TextFieldWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  return assemble(element, buildInput(element), std::move(child));
}

// Turns each named entry of the validators into a list of its name followed by its positional
// arguments: an entry minLength holding 8 becomes ["minLength", 8]. An entry that is no object
// yields the name alone, and a null pointer gives an empty result.
std::vector<std::vector<TovikValue>> TextFormFieldWebBuilder::rules(
    const language::TovikElement* validators) {
  std::vector<std::vector<TovikValue>> out;
  if (!validators) return out;
  for (const auto& [name, raw] : validators->params) {
    std::vector<TovikValue> rule{TovikValue(name.str())};
    if (const auto* arguments = raw.objectPtr<language::TovikObjectElement>()) {
      for (std::size_t i = 0; i < arguments->positional.size(); ++i) {
        rule.push_back(ElementRead::read(*arguments, static_cast<std::int64_t>(i)));
      }
    }
    out.push_back(std::move(rule));
  }
  return out;
}

// Adds what a form needs between the two stages of the plain field: a name, the rules as JSON and
// a node for error messages.
WebNodePtr TextFormFieldWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  TextFieldInput field = TextFieldWebBuilder::buildInput(element);
  // Refers to the node owned by field, so all changes through it have to come before field is
  // moved into assemble.
  WebNode& input = *field.input;
  if (auto name = ElementRead::strAt(element, std::string("name"))) input.attributes.set("name", *name);
  auto forced = ElementRead::strAt(element, std::string("forceErrorText"));
  if (forced) input.attributes.set("data-tovik-forced", *forced);
  auto validators = ElementRead::objAt(element, "validators");
  auto ruleList = rules(validators.get());
  if (!ruleList.empty()) {
    std::vector<TovikValue> encoded;
    // Moves the contents out of the rules but leaves their number unchanged, so the later test of
    // ruleList.empty() still holds.
    for (auto& rule : ruleList) encoded.push_back(TovikValue::list(std::move(rule)));
    auto json = language::tovikJsonEncode(TovikValue::list(std::move(encoded)));
    // Written only when the encoding succeeds, as text like [["minLength",8]].
    if (json.ok) input.attributes.set("data-tovik-rules", json.value.asText());
  }
  if (fieldReads(&element, "autovalidateMode", "always")) input.attributes.set("data-tovik-auto", "always");
  WebNodePtr errorNode;
  // Present from the start but hidden, so that a message has a place without new nodes. It is made
  // when there are rules or a forced error text, and in the message row it takes precedence over
  // errorText and helperText.
  if (!ruleList.empty() || forced) {
    errorNode = makeNode("span");
    errorNode->attributes.set("data-tovik-error", "");
    errorNode->styles.set("display", "none");
    errorNode->styles.set("color", "var(--error, #B3261E)");
    errorNode->styles.set("padding-top", "4px");
  }
  return TextFieldWebBuilder::assemble(element, std::move(field), std::move(child), std::move(errorNode));
}

// novalidate switches off the browser's own checks and bubbles, and display: contents keeps the
// form from adding a box to the layout of its children.
WebNodePtr FormWebBuilder::build(const language::TovikElement&, std::vector<WebNodePtr> children) const {
  auto form = makeNode("form");
  form->attributes.set("novalidate", "novalidate");
  form->styles.set("display", "contents");
  form->children = std::move(children);
  return form;
}

// Draws a fixed look with the placeholder as plain text in a span. The child is ignored, and a
// missing placeholder gives an empty span.
WebNodePtr CupertinoTextFieldWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  StyleMap styles;
  for (auto [property, value] :
       {std::pair{"display", "flex"}, std::pair{"align-items", "center"}, std::pair{"min-height", "36px"},
        std::pair{"padding", "7px 10px"}, std::pair{"border", "0.5px solid #c7c7cc"},
        std::pair{"border-radius", "8px"}, std::pair{"background", "#ffffff"}, std::pair{"color", "#c7c7cc"},
        std::pair{"font-size", "17px"}}) {
    styles.set(property, value);
  }
  auto node = makeNode("div", std::move(styles));
  node->children.push_back(fieldSpan(ElementRead::strAt(element, std::string("placeholder")).value_or("")));
  return node;
}

// Draws a rounded bar around the hint text and ignores the child.
WebNodePtr SearchBarWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  StyleMap styles;
  for (auto [property, value] :
       {std::pair{"display", "flex"}, std::pair{"align-items", "center"},
        std::pair{"box-sizing", "border-box"}, std::pair{"min-width", "360px"},
        std::pair{"max-width", "800px"}, std::pair{"width", "100%"}, std::pair{"height", "56px"},
        std::pair{"padding", "0 16px"}, std::pair{"border-radius", "28px"}}) {
    styles.set(property, value);
  }
  styles.set("background", fieldColour(&element, "backgroundColor").value_or("#eceef1"));
  styles.set("color", "#5f6368");
  // The shadow grows with the elevation: the default of 6 gives an offset of 6 * 0.5 = 3 and a
  // blur of 6 * 5 = 30, so "0 3px 30px" and the colour. At 0 or below there is no shadow.
  double elevation = ElementRead::numAt(element, std::string("elevation")).value_or(6);
  if (elevation > 0) {
    std::string shadow = CssValueParser::rgba(ElementRead::read(element, std::string("shadowColor")), 0.5)
                             .value_or("rgba(0,0,0,0.42)");
    styles.set("box-shadow", "0 " + shortestNumberText(elevation * 0.5) + "px " +
                                 shortestNumberText(elevation * 5) + "px " + shadow);
  }
  auto node = makeNode("div", std::move(styles));
  auto hint = ElementRead::strAt(element, std::string("hintText"));
  // hintText has precedence, and "hint" is read only when it is missing.
  if (!hint) hint = ElementRead::strAt(element, std::string("hint"));
  auto span = fieldSpan(hint.value_or(""));
  span->styles.set("flex", "1");
  node->children.push_back(std::move(span));
  return node;
}

}  // namespace tovik::web
