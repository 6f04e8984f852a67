/*
 * Builds nodes for pointer behaviour and for progress and activity indicators. The pointer
 * builders prefer to change the child they are given, through styles, a class or an event binding,
 * and add a wrapper only where pointer events must be switched for a whole subtree. The indicators
 * ignore their child and draw themselves from styled "div" nodes, with motion left to named CSS
 * animations that the page must define. Those that run without an end are marked through
 * waitingDiv. Colours and numbers are read through two small helpers, so a missing or unusable
 * value falls back to a default or leaves the style out.
 */
#include "web/builders/pointer_builders.h"

#include <algorithm>
#include <array>
#include <utility>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

std::optional<std::string> pointerColour(const language::TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

double pointerNum(const language::TovikElement& element, const char* name, double fallback) {
  return ElementRead::numAt(element, std::string(name)).value_or(fallback);
}

// An indicator keeps animating under the reduced-motion rule.
WebNodePtr waitingDiv(StyleMap styles) {
  auto node = makeNode("div", std::move(styles));
  node->attributes.set("data-tovik-wait", "");
  return node;
}

}  // namespace

WebNodePtr InkWellWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // Without a child there is nothing to tap, so neither colours nor a handler are read.
  if (!child) return makeNode("div");
  auto splash = pointerColour(element, "splashColor");
  if (!splash) splash = pointerColour(element, "highlightColor");
  if (splash) child->styles.set("--rink-splash", *splash);
  if (auto hover = pointerColour(element, "hoverColor")) {
    child->styles.set("--rink-hover", *hover);
    child->styles.set("--rink-hover-o", "1");
  }
  auto callback = ElementRead::cbAt(element, "onTap");
  // A callback goes before a variable, and the variable is looked up only if there is no callback,
  // so at most one of the two reaches the binding.
  auto variable = callback ? nullptr : ElementRead::varAt(element, std::string("onTap"));
  if (callback || variable) {
    Binding binding;
    binding.target = BindTarget::event;
    binding.name = "click";
    binding.callback = callback;
    binding.variable = variable;
    child->bindings.push_back(std::move(binding));
  }
  auto text = ElementRead::read(element, std::string("onTap"));
  // Plain text in onTap also counts as tappable. It gets the class below, but no click binding is
  // made for it here.
  bool tappable = callback || variable || (text.isText() && !text.asText().empty());
  if (tappable) {
    const std::string* existing = child->attributes.find("class");
    // Adds to the classes the child already has instead of replacing them. The joined text is
    // complete before set runs, so reading through the pointer to the old value is fine.
    child->attributes.set("class", existing && !existing->empty() ? *existing + " rink" : "rink");
  }
  return child;
}

std::string MouseRegionWebBuilder::cssCursor(const std::string& name) {
  // Keep the size equal to the number of entries. Too small doesn't compile, and too large leaves
  // null names at the end that the comparison in the loop would read.
  static const std::array<std::pair<const char*, const char*>, 19> table = {{
      {"click", "pointer"},
      {"basic", "default"},
      {"forbidden", "not-allowed"},
      {"precise", "crosshair"},
      {"cell", "cell"},
      {"contextMenu", "context-menu"},
      {"verticalText", "vertical-text"},
      {"noDrop", "no-drop"},
      {"allScroll", "all-scroll"},
      {"disappearing", "grabbing"},
      {"resizeLeftRight", "ew-resize"},
      {"resizeUpDown", "ns-resize"},
      {"resizeUpLeftDownRight", "nwse-resize"},
      {"resizeUpRightDownLeft", "nesw-resize"},
      {"resizeUp", "n-resize"},
      {"resizeDown", "s-resize"},
      {"resizeLeft", "w-resize"},
      {"resizeRight", "e-resize"},
      {"resizeUpLeft", "nw-resize"},
  }};
  for (const auto& [from, to] : table) {
    if (name == from) return to;
  }
  // A name not in the table is returned unchanged, which suits names that are the same in CSS,
  // such as "text" or "grab".
  return name;
}

WebNodePtr MouseRegionWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto cursor = ElementRead::strAt(element, std::string("cursor"));
  // With no cursor to set, the child passes through without a wrapper, and a missing child stays
  // missing.
  if (!cursor || cursor->empty()) return child;
  WebNodePtr node = child ? std::move(child) : makeNode("div");
  node->styles.set("cursor", cssCursor(*cursor));
  return node;
}

// True if the value comes from a variable or from an expression that reports itself reactive; a
// fixed value gives false.
bool IgnorePointerWebBuilder::isReactive(const language::TovikElement& element) {
  if (ElementRead::varAt(element, std::string("ignoring"))) return true;
  auto expression = ElementRead::exprAt(element, std::string("ignoring"));
  return expression && expression->isReactive();
}

WebNodePtr IgnorePointerWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto value = ElementRead::read(element, std::string("ignoring"));
  // Only an explicit false turns ignoring off. A missing value or one of another type counts as
  // true.
  bool ignoring = !(value.isBool() && !value.asBool());
  // A fixed false needs no wrapper. A reactive false still gets one, with "auto", so that there is
  // a node whose pointer events can change later.
  if (!ignoring && !isReactive(element)) return child;
  StyleMap styles;
  styles.set("pointer-events", ignoring ? "none" : "auto");
  styles.set("display", "grid");
  // One cell that takes the whole wrapper lets the child fill it, and the zero minimum keeps large
  // content from forcing the cell wider or taller.
  styles.set("grid-template-rows", "minmax(0, 1fr)");
  styles.set("grid-template-columns", "minmax(0, 1fr)");
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr LinearProgressIndicatorWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  double height = pointerNum(element, "minHeight", 4);
  std::string colour = pointerColour(element, "color").value_or("#6366f1");
  auto value = ElementRead::numAt(element, std::string("value"));
  StyleMap barStyles;
  WebNodePtr bar;
  if (!value) {
    barStyles.set("position", "absolute");
    barStyles.set("top", "0");
    // The bar is 40% wide and starts just outside the left edge, where the track's hidden overflow
    // clips it until the animation moves it.
    barStyles.set("left", "-40%");
    barStyles.set("height", "100%");
    barStyles.set("width", "40%");
    barStyles.set("background", colour);
    barStyles.set("animation", "tovik-progress 1.4s linear infinite");
    bar = waitingDiv(std::move(barStyles));
  } else {
    barStyles.set("height", "100%");
    // Values outside 0 to 1 are clamped: 0.25 gives "25%" and 1.7 gives "100%".
    barStyles.set("width", CssValueParser::trimNumber(std::clamp(*value, 0.0, 1.0) * 100) + "%");
    barStyles.set("background", colour);
    bar = makeNode("div", std::move(barStyles));
  }
  StyleMap trackStyles;
  // Makes the track the reference box for the absolutely placed bar used when there is no value.
  trackStyles.set("position", "relative");
  trackStyles.set("width", "100%");
  trackStyles.set("height", CssValueParser::px(height));
  trackStyles.set("border-radius", CssValueParser::px(height / 2));
  trackStyles.set("overflow", "hidden");
  trackStyles.set("background", pointerColour(element, "backgroundColor").value_or("#c7d2fe"));
  auto track = makeNode("div", std::move(trackStyles));
  track->children.push_back(std::move(bar));
  return track;
}

WebNodePtr CircularProgressIndicatorWebBuilder::build(const language::TovikElement& element,
                                                      WebNodePtr) const {
  std::string size = CssValueParser::px(pointerNum(element, "size", 36));
  StyleMap styles;
  styles.set("width", size);
  styles.set("height", size);
  styles.set("border", CssValueParser::px(pointerNum(element, "strokeWidth", 4)) + " solid " +
                           pointerColour(element, "backgroundColor").value_or("transparent"));
  // Must come after the border shorthand, which would reset the colour of the top side. The one
  // differing side is what makes the rotation visible.
  styles.set("border-top-color", pointerColour(element, "color").value_or("#6366f1"));
  styles.set("border-radius", "50%");
  // Keeps the stroke inside the given size, so the default ring is 36px across and not 44px.
  styles.set("box-sizing", "border-box");
  styles.set("animation", "tovik-spin 1s linear infinite");
  return waitingDiv(std::move(styles));
}

WebNodePtr CupertinoActivityIndicatorWebBuilder::build(const language::TovikElement& element,
                                                       WebNodePtr) const {
  double radius = pointerNum(element, "radius", 10);
  std::string colour = pointerColour(element, "color").value_or("#8e8e93");
  // Ticks scale with the radius within limits: a radius of 10 gives 2.5px, while 2 is raised to
  // 1px and 40 is held at 4px.
  double tickWidth = std::clamp(radius / 4, 1.0, 4.0);
  double tickHeight = radius * 0.55;
  StyleMap styles;
  styles.set("position", "relative");
  styles.set("width", CssValueParser::px(2 * radius));
  styles.set("height", CssValueParser::px(2 * radius));
  styles.set("display", "inline-block");
  styles.set("flex-shrink", "0");
  // The ticks stand 30 degrees apart, so over a full turn each of the twelve jumps puts a tick
  // exactly where its neighbour was, and only the fading seems to travel.
  styles.set("animation", "tovik-spin 1s steps(12, end) infinite");
  auto node = waitingDiv(std::move(styles));
  for (int i = 0; i < 12; ++i) {
    StyleMap tick;
    tick.set("position", "absolute");
    tick.set("left", "50%");
    tick.set("top", "0");
    tick.set("width", CssValueParser::px(tickWidth));
    tick.set("height", CssValueParser::px(tickHeight));
    tick.set("border-radius", CssValueParser::px(tickWidth));
    tick.set("background", colour);
    // Opacity rises evenly from 0.25 for the first tick to 1 for the last. The divisor must be a
    // floating-point number, as integer division would give 0 for all but the last tick.
    tick.set("opacity", CssValueParser::trimNumber(i / 11.0 * 0.75 + 0.25));
    // A tick starts at the top edge, so a point one radius below it is the centre of the box, and
    // each tick turns around that point.
    tick.set("transform-origin", "50% " + CssValueParser::px(radius));
    tick.set("transform", "translateX(-50%) rotate(" + std::to_string(30 * i) + "deg)");
    node->children.push_back(makeNode("div", std::move(tick)));
  }
  return node;
}

}  // namespace tovik::web
