/*
 * Builds the nodes that hide, fade or theme a single child. Each build reads its attribute as a
 * value for the first render; Visibility and Theme also look for a variable or expression behind
 * it and attach a Binding, so the page can change the result later. Where nothing has to change
 * later, the builders avoid a wrapper if they can and return the child itself. A child that is
 * hidden for good is left out and an empty hidden div takes its place.
 */
#include "web/builders/visibility_builders.h"

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

WebNodePtr hiddenDiv() {
  StyleMap styles;
  styles.set("display", "none");
  return makeNode("div", std::move(styles));
}

}  // namespace

WebNodePtr VisibilityWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // Only the exact text "false" hides: a missing attribute gives an empty optional, which differs
  // from "false", so the child shows.
  bool shown = ElementRead::strAt(element, std::string("visible")) != std::optional<std::string>("false");
  language::TovikValue raw = ElementRead::rawAt(element, std::string("visible"));
  auto variable = ElementRead::varAt(element, std::string("visible"));
  auto expression = raw.objectAs<language::TovikExpressionContext>();
  // An expression that is not reactive is dropped, so unless a variable is also found the choice
  // is settled at build time.
  if (expression && !expression->isReactive()) expression = nullptr;
  if (variable || expression) {
    StyleMap styles;
    styles.set("display", shown ? "grid" : "none");
    // One track each way with a minimum of 0 lets the child fill the wrapper and also shrink below
    // its content size, which a plain 1fr track would not allow.
    styles.set("grid-template-rows", "minmax(0, 1fr)");
    styles.set("grid-template-columns", "minmax(0, 1fr)");
    auto node = makeNode("div", std::move(styles));
    if (child) node->children.push_back(std::move(child));
    Binding binding;
    binding.target = BindTarget::style;
    binding.name = "display";
    // An expression takes precedence over a variable, so the binding carries just one source.
    binding.variable = expression ? nullptr : variable;
    binding.expression = expression;
    binding.coerce = "shown";
    // Must stay equal to the display value set above for the shown state, since the grid tracks
    // have no effect under another display.
    binding.shownValue = language::TovikValue(std::string("grid"));
    node->bindings.push_back(std::move(binding));
    return node;
  }
  if (shown && child) return child;
  return hiddenDiv();
}

WebNodePtr OffstageWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // A missing attribute counts as offstage here, so the child is dropped unless the text is
  // exactly "false".
  bool offstage = ElementRead::strAt(element, std::string("offstage")) != std::optional<std::string>("false");
  if (!offstage && child) return child;
  return hiddenDiv();
}

WebNodePtr OpacityWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("opacity",
             CssValueParser::trimNumber(ElementRead::numAt(element, std::string("opacity")).value_or(1)));
  // Has to run before the child is moved into the node, because the pointer is null after that.
  fillThrough(styles, child.get());
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr ThemeWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto mode = ElementRead::strAt(element, std::string("mode"));
  if (!mode) return child;
  StyleMap styles;
  // With display contents the wrapper makes no box, so the child is laid out as if it sat directly
  // in the parent, yet data-theme still applies to the subtree.
  styles.set("display", "contents");
  auto node = makeNode("div", std::move(styles));
  node->attributes.set("data-theme", *mode);
  language::TovikValue raw = ElementRead::rawAt(element, std::string("mode"));
  auto variable = ElementRead::varAt(element, std::string("mode"));
  auto expression = raw.objectAs<language::TovikExpressionContext>();
  if (variable || expression) {
    Binding binding;
    binding.target = BindTarget::attribute;
    binding.name = "data-theme";
    binding.variable = expression ? nullptr : variable;
    binding.expression = expression;
    node->bindings.push_back(std::move(binding));
  }
  if (child) {
    // The fill flags are copied up so the parent sees the child's sizing through the wrapper, and
    // they must be read before the move.
    node->fillsWidth = child->fillsWidth;
    node->fillsHeight = child->fillsHeight;
    node->children.push_back(std::move(child));
  }
  return node;
}

}  // namespace tovik::web
