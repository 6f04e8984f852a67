/*
 * Builds nodes whose current look is written as inline CSS and whose later changes come through
 * style bindings. A builder collects a StyleMap, turns it into a node with makeNode or a wrapper,
 * and then, where supported, calls reactiveStyle to bind properties to variables or expressions.
 * The node must exist before that call, because bindings are stored on it. Builders that write a
 * CSS transition take its text from WebCurves, so a changed property moves instead of jumping. The
 * entrance builder differs: it adds a CSS animation class to the child and returns the child
 * itself.
 */
#include "web/builders/animation_builders.h"

#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/web_curves.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

const language::TovikElement* animatedObject(const language::TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

std::optional<double> animatedNum(const language::TovikElement& element, const char* name) {
  return ElementRead::numAt(element, std::string(name));
}

}  // namespace

// Adds a binding when the parameter holds a subscribed variable or a reactive expression, and does
// nothing for a plain value. Callers can therefore call it for any parameter after writing the
// static style. The optional coerce text, such as "px" or "color", is stored with the binding.
void reactiveStyle(WebNode& node, const language::TovikElement& element, const std::string& parameter,
                   const std::string& property, const std::optional<std::string>& coerce) {
  // The raw value is needed here, since the casts below look for the variable or expression object
  // itself.
  language::TovikValue raw = ElementRead::rawAt(element, parameter);
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = property;
  binding.coerce = coerce;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    // An expression that is not reactive falls through to the return, as its value cannot change
    // on the page.
    binding.expression = expression;
  } else {
    return;
  }
  node.bindings.push_back(std::move(binding));
}

// The order of the steps decides which style wins: constraints come first, so an explicit width or
// height written after them takes precedence, and padding and margin follow the decoration.
WebNodePtr AnimatedContainerWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("transition", WebCurves::transition(element, "all"));
  if (ElementRead::hasAt(element, "alignment")) {
    FlexAlignment alignment =
        CssValueParser::flexAlignment(ElementRead::rawAt(element, std::string("alignment")));
    styles.set("display", "flex");
    styles.set("justify-content", alignment.horizontal);
    styles.set("align-items", alignment.vertical);
  }
  for (const auto& [property, value] : CssValueParser::constraints(animatedObject(element, "constraints"))) {
    styles.set(property, value);
  }
  for (const char* side : {"width", "height"}) {
    if (auto number = animatedNum(element, side)) styles.set(side, CssValueParser::px(number));
  }
  const auto* decoration = animatedObject(element, "decoration");
  // The plain colour is used as the static background only when there is no decoration, which
  // otherwise supplies the background itself.
  if (!decoration) {
    if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("color")))) {
      styles.set("background", *colour);
    }
  } else {
    for (const auto& [property, value] : CssValueParser::decoration(decoration)) styles.set(property, value);
  }
  for (const char* name : {"padding", "margin"}) {
    if (auto insets = CssValueParser::edgeInsets(animatedObject(element, name))) styles.set(name, *insets);
  }
  auto clip = ElementRead::strAt(element, std::string("clipBehavior"));
  // Any clip mode other than "none" cuts the content at the box; an absent mode leaves overflow
  // unset.
  if (clip && *clip != "none") styles.set("overflow", "hidden");
  auto node = decoratedWrapper(std::move(styles), std::move(child), decoration);
  // The bound property names must match those written statically above, so that an update replaces
  // the starting value: "color" drives "background", not the text colour.
  reactiveStyle(*node, element, "color", "background", "color");
  reactiveStyle(*node, element, "width", "width", "px");
  reactiveStyle(*node, element, "height", "height", "px");
  return node;
}

WebNodePtr AnimatedPositionedWebBuilder::build(const language::TovikElement& element,
                                               WebNodePtr child) const {
  // The names serve both as parameter names and as CSS properties. One list feeds the static
  // values and the bindings, which keeps the two in step.
  static const char* const sides[] = {"top", "bottom", "left", "right", "width", "height"};
  StyleMap styles;
  styles.set("position", "absolute");
  styles.set("transition", WebCurves::transition(element, "all"));
  // Sides without a number are left out, so an absolute box given only top and left keeps its size
  // from its content.
  for (const char* side : sides) {
    if (auto number = animatedNum(element, side))
      styles.set(side, CssValueParser::trimNumber(*number) + "px");
  }
  auto node = fillWrapper(std::move(styles), std::move(child));
  for (const char* side : sides) reactiveStyle(*node, element, side, side, "px");
  return node;
}

WebNodePtr AnimatedOpacityWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  // A missing opacity means fully visible. The same fallback applies when the parameter holds no
  // number at build time.
  styles.set("opacity", CssValueParser::trimNumber(animatedNum(element, "opacity").value_or(1)));
  // Only opacity is animated here, so other style changes on this node take effect at once.
  styles.set("transition", WebCurves::transition(element, "opacity"));
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  reactiveStyle(*node, element, "opacity", "opacity");
  return node;
}

WebNodePtr AnimatedDecoratedBoxWebBuilder::build(const language::TovikElement& element,
                                                 WebNodePtr child) const {
  StyleMap styles;
  styles.set("transition", WebCurves::transition(element, "all"));
  const auto* decoration = animatedObject(element, "decoration");
  for (const auto& [property, value] : CssValueParser::decoration(decoration)) styles.set(property, value);
  auto node = decoratedWrapper(std::move(styles), std::move(child), decoration);
  reactiveStyle(*node, element, "color", "background", "color");
  return node;
}

// No wrapper is added: the child's own attributes and styles are changed and the same node is
// returned. Without a child there is nothing to fade, so an empty "div" stands in.
WebNodePtr AnimatedEntranceWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  if (!child) return makeNode("div");
  const std::string* classes = child->attributes.find("class");
  // The class is appended, not replaced, so "card" becomes "card rfadein" and the child's existing
  // rules still apply.
  child->attributes.set("class", classes && !classes->empty() ? *classes + " rfadein" : "rfadein");
  long long duration = WebCurves::durationMs(element);
  // Inline overrides are written only when they differ from 300 ms and "ease"; otherwise the node
  // relies on the timing that comes with its class.
  if (duration != 300) child->styles.set("animation-duration", std::to_string(duration) + "ms");
  std::string easing = WebCurves::easing(ElementRead::rawAt(element, std::string("switchInCurve")));
  if (easing != "ease") child->styles.set("animation-timing-function", easing);
  return child;
}

WebNodePtr AnimationWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  auto scale = animatedNum(element, "scale");
  auto opacity = animatedNum(element, "opacity");
  // A scale of 1 is left out because it changes nothing visible, and any transform, even scale(1),
  // makes the element a stacking context.
  if (scale && *scale != 1) styles.set("transform", "scale(" + CssValueParser::trimNumber(*scale) + ")");
  if (opacity && *opacity != 1) styles.set("opacity", CssValueParser::trimNumber(*opacity));
  std::string transitions;
  // Presence is tested here, not the number, so a scale of 1 gets no transform but still gets a
  // transition. With both parameters the list holds opacity first, then transform, joined by a
  // comma.
  if (ElementRead::hasAt(element, "opacity")) transitions = WebCurves::transition(element, "opacity");
  if (ElementRead::hasAt(element, "scale")) {
    transitions += (transitions.empty() ? "" : ", ") + WebCurves::transition(element, "transform");
  }
  if (!transitions.empty()) styles.set("transition", transitions);
  return fillWrapper(std::move(styles), std::move(child));
}

// Unlike the animated opacity builder, this one writes no transition: a bound opacity follows its
// source directly.
WebNodePtr FadeTransitionWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("opacity", CssValueParser::trimNumber(animatedNum(element, "opacity").value_or(1)));
  auto node = fillWrapper(std::move(styles), std::move(child));
  reactiveStyle(*node, element, "opacity", "opacity");
  return node;
}

WebNodePtr RotationTransitionWebBuilder::build(const language::TovikElement& element,
                                               WebNodePtr child) const {
  StyleMap styles;
  // An inline-block shrinks to its child, so the turn is made around the child's centre and not
  // around the middle of a full-width block.
  styles.set("display", "inline-block");
  // CSS takes whole turns as a unit: 0.25 gives rotate(0.25turn), a quarter turn clockwise.
  styles.set("transform",
             "rotate(" + CssValueParser::trimNumber(animatedNum(element, "turns").value_or(0)) + "turn)");
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr ScaleTransitionWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("transform",
             "scale(" + CssValueParser::trimNumber(animatedNum(element, "scale").value_or(1)) + ")");
  return fillWrapper(std::move(styles), std::move(child));
}

// Offsets are multiples of the box's own size, since percentages in translate refer to the element
// itself. An x of 0.5 on a box 200px wide moves it 100px to the right; a missing axis stays at 0.
WebNodePtr SlideTransitionWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("transform",
             "translate(calc(" + CssValueParser::trimNumber(animatedNum(element, "x").value_or(0)) +
                 " * 100%), calc(" + CssValueParser::trimNumber(animatedNum(element, "y").value_or(0)) +
                 " * 100%))");
  return fillWrapper(std::move(styles), std::move(child));
}

}  // namespace tovik::web
