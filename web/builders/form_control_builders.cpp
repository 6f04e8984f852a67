/*
 * Draws sliders, checkboxes, radios and switches as spans and, for a value tied to a variable or
 * an expression, adds a native input that drives them. WebControlBuilder::build chooses between
 * the two cases, creates the input with its bindings, lets decorate add what is special to the
 * control, then hands the input to visual. Each visual turns colours and state into --rctl-*
 * custom properties and ends in controlShell, which puts input and drawn box under one span. The
 * Cupertino slider stands apart: it builds three divs with inline styles.
 */
#include "web/builders/form_control_builders.h"

#include <algorithm>
#include <cstdint>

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

std::optional<std::string> controlColour(const language::TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

// The presence of an onChanged entry is the whole test; no separate flag is consulted.
bool controlEnabled(const language::TovikElement& element) {
  return ElementRead::hasAt(element, "onChanged");
}

// A missing value adds no entry at all, so a var(--name, fallback) in a stylesheet can still use
// its fallback.
void setIfGiven(StyleMap& styles, const char* property, const std::optional<std::string>& value) {
  if (value) styles.set(property, *value);
}

// A radio is on when its own value equals the group's. The none check comes first so that a radio
// without a value does not light up merely because the group has none either.
bool radioOn(const language::TovikElement& element) {
  TovikValue value = ElementRead::read(element, std::string("value"));
  return !value.isNone() && value == ElementRead::read(element, std::string("groupValue"));
}

// Compares the text form with "true" instead of asking for a bool; none is ruled out beforehand.
bool switchOn(const language::TovikElement& element) {
  TovikValue value = ElementRead::read(element, std::string("value"));
  return !value.isNone() && language::tovikTextForm(value) == "true";
}

// Collects the outline settings from the nested shape and side objects. Each part is optional, and
// a missing one leaves its property out: a side with width 2 and no colour gives only
// --rctl-border-w: 2px.
StyleMap shapeAndSideVars(const language::TovikElement& element) {
  StyleMap vars;
  if (auto shape = ElementRead::objAt(element, "shape")) {
    setIfGiven(vars, "--rctl-radius",
               CssValueParser::borderRadius(ElementRead::objAt(*shape, "borderRadius").get()));
  }
  if (auto side = ElementRead::objAt(element, "side")) {
    setIfGiven(vars, "--rctl-border", controlColour(*side, "color"));
    if (auto width = CssValueParser::staticNum(ElementRead::rawAt(*side, std::string("width")))) {
      vars.set("--rctl-border-w", shortestNumberText(*width) + "px");
    }
  }
  return vars;
}

// The defaults match the fallbacks in sliderRange, so a slider that names no limits runs from 0 to
// 1.
struct SliderRange {
  double minimum = 0;
  double maximum = 1;
};

// Shared by visual and decorate, so the drawing and the native input work from the same limits.
SliderRange sliderRange(const language::TovikElement& element) {
  return {ElementRead::numAt(element, std::string("min")).value_or(0),
          ElementRead::numAt(element, std::string("max")).value_or(1)};
}

}  // namespace

StyleMap controlVars(const std::optional<std::string>& activeColour) {
  StyleMap vars;
  setIfGiven(vars, "--rctl-active", activeColour);
  return vars;
}

// The tests on input have to run before it is moved into the shell, because a moved-from pointer
// would read as no input. The extra nodes become children of the drawn box, not of the shell.
WebNodePtr controlShell(bool enabled, WebNodePtr input, const std::string& kindClass, bool on,
                        const StyleMap& properties, std::vector<WebNodePtr> extra, bool mixed) {
  std::string classes = "rctl " + kindClass;
  // On and mixed classes are written only for a drawing without an input. With an input the state
  // can change on the page, and a class fixed at build time would go stale.
  if (on && !input) classes += " rctl-on";
  if (mixed && !input) classes += " rctl-mix";
  if (!enabled) classes += " rctl-dis";
  auto shell = makeNode("span", properties);
  shell->attributes.set("class", classes);
  if (input) shell->children.push_back(std::move(input));
  auto box = makeNode("span");
  box->attributes.set("class", "rctl-box");
  box->children = std::move(extra);
  shell->children.push_back(std::move(box));
  return shell;
}

// Adds nothing by default; the checkbox relies on this, while the other controls override it.
void WebControlBuilder::decorate(const language::TovikElement&, WebNode&) const {}

// The child is ignored. The input is complete, with attributes, bindings and decoration, before
// visual takes ownership of it.
WebNodePtr WebControlBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  // A variable wins over an expression, so at most one of the two is set from here on.
  auto variable = ElementRead::varAt(element, valueParameter_);
  TovikValue raw = ElementRead::rawAt(element, valueParameter_);
  auto expression = variable ? nullptr : raw.objectAs<language::TovikExpressionContext>();
  // A fixed value has nothing to follow, so only the drawing is made; decorate does not run and no
  // change callback is attached.
  if (!variable && !expression) return visual(element, nullptr);

  auto input = makeNode("input");
  input->attributes.set("type", inputType_);
  input->attributes.set("class", "rctl-in");
  // The initial tick is worked out here so that the markup already shows the state before a
  // binding runs. A radio compares two parameters, while the others need a real bool that is true.
  // The slider's property is "value", so it skips this and sets its start in decorate.
  if (property_ == "checked") {
    bool ticked = false;
    if (isRadio_()) {
      ticked = radioOn(element);
    } else {
      TovikValue value = ElementRead::read(element, valueParameter_);
      ticked = value.isBool() && value.asBool();
    }
    if (ticked) input->attributes.set("checked", "checked");
  }
  // For a radio this is the option it stands for, not the bound parameter, which is groupValue.
  TovikValue radioValue = ElementRead::read(element, std::string("value"));
  Binding binding;
  binding.name = property_;
  // An expression is bound to the attribute and carries no event of its own; a variable is bound
  // to the value together with the change event.
  if (expression) {
    binding.target = BindTarget::attribute;
    binding.expression = expression;
    binding.coerce = property_ == "checked" ? "flag" : "prop";
    if (isRadio_()) {
      auto json = language::tovikJsonEncode(radioValue);
      // Turns the group's value into a yes or no for this radio: an option 2 gives ($1 === 2),
      // with $1 holding the expression's result. The option is JSON encoded so that text arrives
      // quoted; if encoding fails, the comparison is with null.
      binding.wrap = "($1 === " + (json.ok ? json.value.asText() : std::string("null")) + ")";
    }
  } else {
    binding.target = BindTarget::value;
    binding.variable = variable;
    binding.event = "change";
    binding.coerce = valueKind_;
    // The literal is the option itself, kept as a typed value; radios pass no value kind to coerce
    // by.
    if (isRadio_()) binding.literal = radioValue;
  }
  input->bindings.push_back(std::move(binding));
  // The callback has its own binding, so it is attached whether the value comes from a variable or
  // an expression.
  if (auto callback = ElementRead::cbAt(element, "onChanged")) {
    Binding changed;
    changed.target = BindTarget::event;
    changed.name = "change";
    changed.callback = callback;
    changed.coerce = valueKind_;
    input->bindings.push_back(std::move(changed));
  }
  decorate(element, *input);
  return visual(element, std::move(input));
}

// The position is passed to the styles as three numbers, value, minimum and span, instead of a
// ready percentage. That lets a binding replace --rctl-val alone while the slider moves.
WebNodePtr SliderWebBuilder::visual(const language::TovikElement& element, WebNodePtr input) const {
  SliderRange range = sliderRange(element);
  double value = ElementRead::numAt(element, std::string("value")).value_or(range.minimum);
  bool enabled = controlEnabled(element);
  StyleMap vars;
  vars.set("--rctl-val", shortestNumberText(value));
  vars.set("--rctl-min", shortestNumberText(range.minimum));
  // The span is kept above zero so that it can serve as a divisor: limits 10 and 30 give 20, while
  // 10 and 10 give 1.
  vars.set("--rctl-span",
           shortestNumberText(range.maximum > range.minimum ? range.maximum - range.minimum : 1));
  // A disabled slider drops its active and thumb colours but keeps the rail colour.
  if (enabled) setIfGiven(vars, "--rctl-active", controlColour(element, "activeColor"));
  setIfGiven(vars, "--rctl-rail", controlColour(element, "inactiveColor"));
  if (enabled) setIfGiven(vars, "--rctl-thumb-on", controlColour(element, "thumbColor"));

  std::vector<Binding> extraBindings;
  // The native input moves by itself, but the drawn fill and knob do not. This binding makes the
  // shell's --rctl-val follow the same source. It is prepared before input is moved away below.
  if (input) {
    Binding follow;
    follow.target = BindTarget::style;
    follow.name = "--rctl-val";
    follow.variable = ElementRead::varAt(element, std::string("value"));
    if (!follow.variable) follow.expression = ElementRead::exprAt(element, std::string("value"));
    if (follow.variable || follow.expression) extraBindings.push_back(std::move(follow));
  }
  std::vector<WebNodePtr> parts;
  for (const char* part : {"rctl-fill", "rctl-knob"}) {
    auto span = makeNode("span");
    span->attributes.set("class", part);
    parts.push_back(std::move(span));
  }
  auto shell = controlShell(enabled, std::move(input), "rctl-sl", false, vars, std::move(parts));
  // The binding goes on the shell because the property was set there, and custom properties are
  // inherited by the spans inside.
  for (auto& binding : extraBindings) shell->bindings.push_back(std::move(binding));
  return shell;
}

void SliderWebBuilder::decorate(const language::TovikElement& element, WebNode& input) const {
  SliderRange range = sliderRange(element);
  input.attributes.set("min", shortestNumberText(range.minimum));
  input.attributes.set("max", shortestNumberText(range.maximum));
  // Limits 0 and 100 with 4 divisions give a step of 25. Zero is turned away before it could
  // divide.
  if (auto divisions = ElementRead::numAt(element, std::string("divisions")); divisions && *divisions > 0) {
    input.attributes.set("step", shortestNumberText((range.maximum - range.minimum) / *divisions));
  }
  TovikValue value = ElementRead::read(element, std::string("value"));
  // A value that is not a number starts the input at the minimum, the same fallback visual uses
  // for the drawing.
  input.attributes.set("value", shortestNumberText(value.isNumber() ? value.asDouble() : range.minimum));
  input.styles.set("width", "100%");
  bool enabled = controlEnabled(element);
  input.styles.set("accent-color",
                   enabled ? controlColour(element, "activeColor").value_or("var(--primary, #6750a4)")
                           : std::string("#9e9e9e"));
}

// The state has three outcomes: true, false, or empty for the mixed mark.
WebNodePtr CheckboxWebBuilder::visual(const language::TovikElement& element, WebNodePtr input) const {
  TovikValue tristate = ElementRead::read(element, std::string("tristate"));
  TovikValue value = ElementRead::read(element, std::string("value"));
  std::optional<bool> state;
  // Only a none value with tristate switched on leaves the state empty. Without tristate, none
  // counts as unticked, as does anything that is not a bool.
  if (!(tristate.isBool() && tristate.asBool() && value.isNone())) state = value.isBool() && value.asBool();
  bool enabled = controlEnabled(element);
  StyleMap vars = controlVars(enabled ? controlColour(element, "activeColor") : std::nullopt);
  setIfGiven(vars, "--rctl-check", controlColour(element, "checkColor"));
  // The names from shape and side differ from the two colour names set above, so this merge
  // overwrites nothing.
  for (const auto& [name, text] : shapeAndSideVars(element)) vars.set(name, text);
  return controlShell(enabled, std::move(input), "rctl-cb", state == std::optional<bool>(true), vars, {},
                      !state);
}

WebNodePtr RadioWebBuilder::visual(const language::TovikElement& element, WebNodePtr input) const {
  bool enabled = controlEnabled(element);
  return controlShell(enabled, std::move(input), "rctl-rd", radioOn(element),
                      controlVars(enabled ? controlColour(element, "activeColor") : std::nullopt));
}

// Runs only for a bound radio. The browser keeps one radio checked per name, so the name has to
// express which radios belong together.
void RadioWebBuilder::decorate(const language::TovikElement& element, WebNode& input) const {
  std::string group;
  if (auto variable = ElementRead::varAt(element, std::string("groupValue"))) {
    // Radios tied to the same variable get the same name: a variable with id 12 gives rg_12 for
    // each of them.
    group = std::to_string(variable->id());
  } else {
    // Radios bound to expressions never share a group: each expression object names its own.
    auto expression = ElementRead::exprAt(element, std::string("groupValue"));
    group = "x" + std::to_string(reinterpret_cast<std::uintptr_t>(expression.get()));
  }
  input.attributes.set("name", "rg_" + group);
  TovikValue value = ElementRead::read(element, std::string("value"));
  // Without a value the attribute is left out instead of being written as the text of none.
  if (!value.isNone()) input.attributes.set("value", language::tovikTextForm(value));
}

// Here activeColor paints the thumb and activeTrackColor the track, and the track colour is kept
// even when the switch is disabled.
WebNodePtr SwitchWebBuilder::visual(const language::TovikElement& element, WebNodePtr input) const {
  bool enabled = controlEnabled(element);
  StyleMap vars;
  setIfGiven(vars, "--rctl-track-on", controlColour(element, "activeTrackColor"));
  if (enabled) setIfGiven(vars, "--rctl-thumb-on", controlColour(element, "activeColor"));
  return controlShell(enabled, std::move(input), "rctl-sw", switchOn(element), vars);
}

void SwitchWebBuilder::decorate(const language::TovikElement& element, WebNode& input) const {
  // The native input is a checkbox, so the role is what tells assistive technology to announce a
  // switch.
  input.attributes.set("role", "switch");
  input.styles.set("accent-color", controlColour(element, "activeColor").value_or("var(--primary, #6750a4)"));
}

// Unlike the other switch, activeColor paints the track here, and there is no thumb colour to set.
WebNodePtr CupertinoSwitchWebBuilder::visual(const language::TovikElement& element, WebNodePtr input) const {
  bool enabled = controlEnabled(element);
  StyleMap vars;
  if (enabled) setIfGiven(vars, "--rctl-track-on", controlColour(element, "activeColor"));
  return controlShell(enabled, std::move(input), "rctl-cs", switchOn(element), vars);
}

void CupertinoSwitchWebBuilder::decorate(const language::TovikElement& element, WebNode& input) const {
  input.attributes.set("role", "switch");
  input.styles.set("accent-color", controlColour(element, "activeColor").value_or("#34c759"));
}

WebNodePtr CupertinoSliderWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  // The clamp keeps the thumb on the track: 0.25 becomes 25%, and 1.7 becomes 100%. The same
  // percentage is used for the fill's width and the thumb's left edge, so they meet.
  double value = std::clamp(ElementRead::numAt(element, std::string("value")).value_or(0), 0.0, 1.0);
  std::string percent = CssValueParser::trimNumber(value * 100) + "%";
  StyleMap track;
  track.set("position", "relative");
  track.set("height", "4px");
  track.set("border-radius", "2px");
  track.set("background", "#e9e9ea");
  // The margins make room for the thumb. At 28px on a 4px track it sticks out 12px above and
  // below, and by half its width, 14px, at either end.
  track.set("margin", "13px 14px");
  StyleMap fill;
  fill.set("position", "absolute");
  fill.set("left", "0");
  fill.set("top", "0");
  fill.set("height", "100%");
  fill.set("width", percent);
  fill.set("background", controlColour(element, "activeColor").value_or("#007aff"));
  fill.set("border-radius", "2px");
  StyleMap thumb;
  thumb.set("position", "absolute");
  thumb.set("left", percent);
  thumb.set("top", "50%");
  // Shifts the thumb back by half its own size, so its centre and not its corner lies at the
  // percentage.
  thumb.set("transform", "translate(-50%, -50%)");
  thumb.set("width", "28px");
  thumb.set("height", "28px");
  thumb.set("border-radius", "50%");
  thumb.set("background", "#ffffff");
  thumb.set("box-shadow", "0 1px 4px rgba(0,0,0,0.3)");
  auto node = makeNode("div", std::move(track));
  node->children.push_back(makeNode("div", std::move(fill)));
  // The thumb is added after the fill so that it is painted on top of it.
  node->children.push_back(makeNode("div", std::move(thumb)));
  return node;
}

}  // namespace tovik::web
