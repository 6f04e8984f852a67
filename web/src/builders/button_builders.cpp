/*
 * Builds the HTML button node from layers of style: a common base, the variant's defaults, then
 * what the element itself sets, with later values replacing earlier ones. The constructor picks
 * the defaults once from the element name, and build hands them to buildButton, which can also be
 * called directly with other defaults. After styling, buildButton adds at most one click binding
 * and returns at once, so reaching its end means that no press handler was found.
 */
#include "web/src/builders/button_builders.h"

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "web/src/css_value_parser.h"
#include "web/src/element_read.h"

namespace tovik::web {

ButtonWebBuilder::ButtonWebBuilder(std::string name) : WebWidgetBuilder(std::move(name)) {
  // The parameter hides the method and has been moved from, so the name is read through this.
  if (this->name() == "ElevatedButton") {
    defaults_.set("background", "var(--surfaceContainerLow, var(--backgroundElevated, #f3edf7))");
    defaults_.set("color", "var(--primary, #6750a4)");
    defaults_.set("box-shadow", "0 1px 2px rgba(0,0,0,0.3), 0 1px 3px 1px rgba(0,0,0,0.15)");
  } else if (this->name() == "FilledButton") {
    defaults_.set("background", "var(--primary, #6750a4)");
    defaults_.set("color", "var(--onPrimary, #ffffff)");
  } else if (this->name() == "OutlinedButton") {
    defaults_.set("background", "transparent");
    defaults_.set("color", "var(--primary, #6750a4)");
    defaults_.set("border", "1px solid var(--border, #79747e)");
  } else if (this->name() == "IconButton") {
    defaults_.set("background", "transparent");
    defaults_.set("border-radius", "50%");
    defaults_.set("padding", "8px");
  } else {
    defaults_.set("background", "transparent");
    defaults_.set("color", "var(--primary, #6750a4)");
  }
}

WebNodePtr ButtonWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  return buildButton(element, std::move(child), defaults_, name() == "IconButton");
}

WebNodePtr buildButton(const language::TovikElement& element, WebNodePtr child, const StyleMap& defaults,
                       bool iconButton) {
  StyleMap styles;
  styles.set("border", "none");
  styles.set("border-radius", "8px");
  styles.set("padding", "8px 16px");
  styles.set("font", "inherit");
  styles.set("display", "inline-flex");
  styles.set("align-items", "center");
  styles.set("justify-content", "center");
  styles.set("gap", "8px");
  // Defaults replace base values of the same name: the padding of an IconButton goes from "8px
  // 16px" to "8px".
  for (const auto& [name, value] : defaults) styles.set(name, value);
  auto colour = [&](const language::TovikElement& from, const char* name) {
    return CssValueParser::color(ElementRead::rawAt(from, std::string(name)));
  };
  // On most buttons color means the background and is tried before backgroundColor. On an icon
  // button it means the foreground, so only backgroundColor counts here.
  auto background = iconButton ? colour(element, "backgroundColor")
                                : (colour(element, "color") ? colour(element, "color") : colour(element, "backgroundColor"));
  if (background) styles.set("background", *background);
  if (auto style = ElementRead::objAt(element, "style")) {
    if (auto value = colour(*style, "backgroundColor")) styles.set("background", *value);
    if (auto value = colour(*style, "foregroundColor")) styles.set("color", *value);
    if (auto padding = CssValueParser::edgeInsets(ElementRead::objAt(*style, "padding").get()))
      styles.set("padding", *padding);
  }
  // Runs after the style object, so an icon button's own color wins over foregroundColor.
  if (iconButton) {
    if (auto value = colour(element, "color")) styles.set("color", *value);
  }
  auto node = makeNode("button", std::move(styles));
  // A button inside a form must not submit it.
  node->attributes.set("type", "button");
  node->attributes.set("class", "rbtn");
  if (child) node->children.push_back(std::move(child));
  if (auto hover = colour(element, "hoverColor")) {
    node->attributes.set("data-hover-bg", *hover);
    Binding binding;
    binding.target = BindTarget::style;
    binding.name = "background";
    binding.state = "hover";
    binding.placement = Placement::css;
    node->bindings.push_back(std::move(binding));
  }
  // Callbacks are looked for under both names before any variable, so a callback in onTap wins
  // over a variable in onPressed.
  for (const char* parameter : {"onPressed", "onTap"}) {
    if (auto callback = ElementRead::cbAt(element, parameter)) {
      Binding binding;
      binding.target = BindTarget::event;
      binding.name = "click";
      binding.callback = callback;
      node->bindings.push_back(std::move(binding));
      return node;
    }
  }
  for (const char* parameter : {"onPressed", "onTap"}) {
    if (auto variable = ElementRead::varAt(element, std::string(parameter))) {
      Binding binding;
      binding.target = BindTarget::event;
      binding.name = "click";
      binding.variable = variable;
      node->bindings.push_back(std::move(binding));
      return node;
    }
  }
  // Without a callback or variable under either name the button is shown as disabled.
  node->attributes.set("disabled", "");
  return node;
}

}  // namespace tovik::web
