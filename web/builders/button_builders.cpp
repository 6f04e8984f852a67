/*
 * Builds clickable nodes for the Material, plain and Cupertino buttons. The Material ones meet in
 * buildButton, which layers styles from general to specific: shared base, the defaults of the
 * button type, the colour parameters, then the "style" object, each replacing what came before. It
 * then adds the child, the hover colour and the press action, which wirePress picks from a
 * callback, a variable or an action text. The concrete Material classes mostly just supply
 * defaults to their constructor. The plain button and the Cupertino builders make their nodes
 * themselves and do not go through buildButton.
 */
#include "web/builders/button_builders.h"

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "web/ambient/material_text_scale.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

std::optional<std::string> buttonColour(const language::TovikElement& from, const char* name) {
  // Read like any builder value, so a colour bound to a page variable stays a colour.
  return CssValueParser::color(ElementRead::read(from, std::string(name)));
}

// Entries are set in list order, which lets callers write a style table in one expression,
// including inside a constructor's initialiser list.
StyleMap buttonStyles(std::initializer_list<std::pair<const char*, std::string>> entries) {
  StyleMap styles;
  for (const auto& [name, value] : entries) styles.set(name, value);
  return styles;
}

// The `style` object's shape: stadium, beveled corners or a radius, and its side.
void applyButtonShape(const language::TovikElement& shape, StyleMap& styles) {
  // The shape's kind is its first positional argument. A kind other than the two known texts is
  // treated as a plain rounded box.
  auto variant = ElementRead::strAt(shape, std::int64_t{0});
  if (variant == std::optional<std::string>("stadium")) {
    // A radius far beyond half the height is scaled down by the browser, which gives fully round
    // ends at any button size.
    styles.set("border-radius", "999px");
  } else {
    // The holder returned by objAt may be a temporary, so its raw pointer is used within this
    // statement only and must not be stored.
    auto radius = CssValueParser::borderRadius(ElementRead::objAt(shape, "borderRadius").get());
    if (radius) styles.set("border-radius", *radius);
    if (variant == std::optional<std::string>("beveled")) {
      std::string r = radius.value_or("10px");
      // The eight points run clockwise from the top left and cut each corner by r. With 10px the
      // path starts at 10px 0, goes to 10px short of the right edge, then down to 100% 10px, and
      // so on round.
      styles.set("clip-path", "polygon(" + r + " 0, calc(100% - " + r + ") 0, 100% " + r +
                                  ", 100% calc(100% - " + r + "), calc(100% - " + r + ") 100%, " + r +
                                  " 100%, 0 calc(100% - " + r + "), 0 " + r + ")");
      // The radius has already served as the size of the cut; left in place, it would also round
      // the box beneath the clip.
      styles.set("border-radius", "0");
    }
  }
  // The side applies to all shapes and replaces the button's border, including the one an outlined
  // button starts with.
  if (auto side = CssValueParser::border(ElementRead::objAt(shape, "side").get()))
    styles.set("border", *side);
}

// Fields that are missing or unreadable leave the earlier style untouched, so a partial style
// object changes only what it names.
void applyButtonStyleObject(const language::TovikElement& style, StyleMap& styles) {
  if (auto value = buttonColour(style, "backgroundColor")) styles.set("background", *value);
  if (auto value = buttonColour(style, "foregroundColor")) styles.set("color", *value);
  language::TovikValue elevation = buildTimeValue(ElementRead::rawAt(style, std::string("elevation")));
  // Any number replaces the default shadow, 0 included. A value that is not a number at build time
  // keeps the default.
  if (elevation.isNumber()) {
    styles.set("box-shadow",
               CssValueParser::boxShadowForElevation(elevation.asDouble(),
                                                     ElementRead::rawAt(style, std::string("shadowColor"))));
  }
  if (auto padding = CssValueParser::edgeInsets(ElementRead::objAt(style, "padding").get())) {
    styles.set("padding", *padding);
  }
  if (auto shape = ElementRead::objAt(style, "shape")) applyButtonShape(*shape, styles);
}

// The colour travels in the data attribute, while the binding carries no value of its own: it just
// marks the background for the hover state and asks for placement in CSS.
void addHoverBackground(const language::TovikElement& element, WebNode& node) {
  auto hover = buttonColour(element, "hoverColor");
  if (!hover) return;
  node.attributes.set("data-hover-bg", *hover);
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "background";
  binding.state = "hover";
  binding.placement = Placement::css;
  node.bindings.push_back(std::move(binding));
}

// Callers pass either a callback or a variable and null for the other.
void addClickBinding(WebNode& node, std::shared_ptr<language::TovikCallbackVariable> callback,
                     std::shared_ptr<language::TovikSubscribeVariable> variable) {
  Binding binding;
  binding.target = BindTarget::event;
  binding.name = "click";
  binding.callback = std::move(callback);
  binding.variable = std::move(variable);
  node.bindings.push_back(std::move(binding));
}

// The click handler of an action text, or none for a text that names no action.
std::optional<std::string> actionHandler(const std::string& action) {
  if (action.starts_with("navigate:")) {
    std::string path;
    // Quotes around or inside the path are dropped and one leading slash is removed, because a
    // slash is put back below. Both "navigate:'/home'" and "navigate:home" lead to "/home".
    for (char c : action.substr(9)) {
      if (c != '\'') path += c;
    }
    if (path.starts_with("/")) path.erase(0, 1);
    // The path is a link target, so keep it within a plain single-quoted literal.
    return "location.href=(window.TOVIK_PREFIX||'')+" + buttonJsString("/" + path);
  }
  // The whole text goes to the form script, prefix included.
  if (action.starts_with("form:")) return "R$form.act(this, " + buttonJsString(action) + ")";
  if (action.empty()) return std::nullopt;
  // The action is looked up by name at click time, so it may be registered after the page is
  // built; a name without an entry does nothing.
  return "var _a=window.R$act&&window.R$act[" + buttonJsString(action) + "];if(_a)_a()";
}

// Tries three kinds of handler in order: callback, variable, action text. The kind outranks the
// parameter, so a callback in onTap wins over a variable in onPressed; within one kind onPressed
// comes first. The first match ends the search, which keeps a press from firing twice.
void wirePress(const language::TovikElement& element, WebNode& node) {
  for (const char* parameter : {"onPressed", "onTap"}) {
    if (auto callback = ElementRead::cbAt(element, parameter))
      return addClickBinding(node, callback, nullptr);
  }
  for (const char* parameter : {"onPressed", "onTap"}) {
    if (auto variable = ElementRead::varAt(element, std::string(parameter))) {
      return addClickBinding(node, nullptr, variable);
    }
  }
  for (const char* parameter : {"onPressed", "onTap"}) {
    language::TovikValue value = ElementRead::read(element, std::string(parameter));
    if (!value.isText()) continue;
    if (auto handler = actionHandler(value.asText())) {
      node.attributes.set("onclick", *handler);
      return;
    }
    // Reached when the text is empty. The search stops there, so an empty onPressed leads to the
    // disabled state without a look at the text in onTap.
    break;
  }
  // A button with no handler of any kind is shown as disabled.
  node.attributes.set("disabled", "disabled");
}

}  // namespace

// Makes a single-quoted JavaScript literal. Backslashes and single quotes get a backslash in
// front, in a single pass, so the added ones are not escaped again: it's becomes 'it\'s'.
std::string buttonJsString(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\'') {
      out += "\\'";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The child is moved into the node, and the styles must be complete before makeNode takes them.
WebNodePtr buildButton(const language::TovikElement& element, WebNodePtr child, const StyleMap& defaults,
                       ButtonKind kind) {
  StyleMap styles = buttonStyles({{"border", "none"},
                                  {"border-radius", "8px"},
                                  {"padding", "8px 16px"},
                                  {"font", "inherit"},
                                  {"display", "inline-flex"},
                                  {"align-items", "center"},
                                  {"justify-content", "center"},
                                  {"gap", "8px"}});
  // Defaults replace base entries of the same name: the outlined button's border takes the place
  // of "none", and the icon button's 8px padding that of "8px 16px".
  for (const auto& [name, value] : defaults) styles.set(name, value);
  auto background =
      kind == ButtonKind::icon ? buttonColour(element, "backgroundColor") : buttonColour(element, "color");
  if (!background) background = buttonColour(element, "backgroundColor");
  if (background) styles.set("background", *background);
  // Comes last so that an explicit style object wins over the defaults and the single colour
  // parameters.
  if (auto style = ElementRead::objAt(element, "style")) applyButtonStyleObject(*style, styles);

  auto node = makeNode("button", std::move(styles));
  // A button inside a form must not submit it by itself.
  node->attributes.set("type", "button");
  node->attributes.set("class", "rbtn");
  applyM3Text(*node, "labelLarge");
  if (child) node->children.push_back(std::move(child));
  addHoverBackground(element, *node);
  wirePress(element, *node);
  return node;
}

WebNodePtr MaterialButtonWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto node = buildButton(element, std::move(child), defaults_, kind_);
  if (kind_ == ButtonKind::icon) {
    // Written after buildButton has finished, so it also wins over a foreground colour from the
    // style object.
    if (auto colour = buttonColour(element, "color")) node->styles.set("color", *colour);
  }
  return node;
}

// The nested var() is a chain of fallbacks: the container colour of the theme, then its elevated
// background, then the fixed hex value.
ElevatedButtonWebBuilder::ElevatedButtonWebBuilder()
    : MaterialButtonWebBuilder(
          "ElevatedButton",
          buttonStyles({{"background", "var(--surfaceContainerLow, var(--backgroundElevated, #f3edf7))"},
                        {"color", "var(--primary, #6750a4)"},
                        {"box-shadow", CssValueParser::boxShadowForElevation(1)}})) {}

FilledButtonWebBuilder::FilledButtonWebBuilder()
    : MaterialButtonWebBuilder("FilledButton", buttonStyles({{"background", "var(--primary, #6750a4)"},
                                                             {"color", "var(--onPrimary, #ffffff)"}})) {}

TextButtonWebBuilder::TextButtonWebBuilder()
    : MaterialButtonWebBuilder(
          "TextButton", buttonStyles({{"background", "transparent"}, {"color", "var(--primary, #6750a4)"}})) {
}

OutlinedButtonWebBuilder::OutlinedButtonWebBuilder()
    : MaterialButtonWebBuilder("OutlinedButton",
                               buttonStyles({{"background", "transparent"},
                                             {"color", "var(--primary, #6750a4)"},
                                             {"border", "1px solid var(--border, #79747e)"}})) {}

// Passing the icon kind changes how "color" is read, both in buildButton and in the build method
// above.
IconButtonWebBuilder::IconButtonWebBuilder()
    : MaterialButtonWebBuilder(
          "IconButton",
          buttonStyles({{"background", "transparent"}, {"border-radius", "50%"}, {"padding", "8px"}}),
          ButtonKind::icon) {}

WebNodePtr FloatingActionButtonWebBuilder::build(const language::TovikElement& element,
                                                 WebNodePtr child) const {
  language::TovikValue mini = ElementRead::read(element, std::string("mini"));
  // Only a real boolean true gives the small size; a missing value or one of another type gives
  // 56px. Equal sides with a radius of 50% make a circle.
  std::string side = mini.isBool() && mini.asBool() ? "40px" : "56px";
  double elevation = ElementRead::numAt(element, std::string("elevation")).value_or(6);
  StyleMap defaults = buttonStyles(
      {{"background", buttonColour(element, "backgroundColor").value_or("var(--primary, #6750a4)")},
       {"color", buttonColour(element, "foregroundColor").value_or("var(--onPrimary, #ffffff)")},
       {"width", side},
       {"height", side},
       {"border-radius", "50%"},
       {"padding", "0"},
       {"box-shadow", CssValueParser::boxShadowForElevation(elevation)}});
  // These colours are only defaults at this point, so a "color" parameter or a style object can
  // still replace them.
  return buildButton(element, std::move(child), defaults);
}

// Takes no Material defaults and listens to an onTap callback only. Without one the button stays
// enabled but has no click binding.
WebNodePtr ButtonWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto node = makeNode("button");
  node->attributes.set("type", "button");
  if (auto colour = buttonColour(element, "color")) node->styles.set("background", *colour);
  if (child) node->children.push_back(std::move(child));
  addHoverBackground(element, *node);
  if (auto callback = ElementRead::cbAt(element, "onTap")) addClickBinding(*node, callback, nullptr);
  return node;
}

WebNodePtr CupertinoButtonWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  std::string colour = buttonColour(element, "color").value_or("#007aff");
  StyleMap styles = buttonStyles({{"display", "inline-flex"},
                                  {"align-items", "center"},
                                  {"justify-content", "center"},
                                  {"padding", "8px 16px"},
                                  {"border-radius", "8px"},
                                  {"font-size", "17px"}});
  // One colour plays two roles: it fills the background under white text in the filled variant,
  // and colours the text itself otherwise.
  if (ElementRead::strAt(element, std::string("variant")) == std::optional<std::string>("filled")) {
    styles.set("background", colour);
    styles.set("color", "#ffffff");
  } else {
    styles.set("color", colour);
  }
  auto node = makeNode("div", std::move(styles));
  node->attributes.set("class", "rtap");
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr CupertinoActionWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // A flag counts as set only when it reads as the text "true"; an absent one is off.
  auto reads = [&](const char* name) {
    return ElementRead::strAt(element, std::string(name)) == std::optional<std::string>("true");
  };
  StyleMap styles = buttonStyles({{"display", "flex"},
                                  {"align-items", "center"},
                                  {"justify-content", "center"},
                                  {"min-height", "44px"},
                                  {"padding", "0 12px"},
                                  {"font-size", "17px"},
                                  {"color", reads("isDestructiveAction") ? "#ff3b30" : "#007aff"}});
  if (reads("isDefaultAction")) styles.set("font-weight", "600");
  auto node = makeNode("div", std::move(styles));
  node->attributes.set("class", "rtap");
  if (child) node->children.push_back(std::move(child));
  return node;
}

}  // namespace tovik::web
