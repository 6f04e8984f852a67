/*
 * Turns layout elements into nodes whose flexbox or grid styles do the actual placing in the
 * browser. Children arrive already built, so a container can read the styles and flags they carry
 * and still restyle them. The wrappers for growing children write flex styles and marks onto the
 * child's own boxes instead of adding a box, and flexLayout acts on those marks when the
 * surrounding line is built. In the other direction, flexLayout and the stack report through
 * fillsWidth and fillsHeight whether they take the full space, which the next container up uses
 * for sizing and alignment.
 */
#include "web/builders/layout_builders.h"

#include "web/builders/effect_builders.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

std::string textOr(const language::TovikElement& element, const char* name, const std::string& fallback) {
  return ElementRead::strAt(element, std::string(name)).value_or(fallback);
}

// The first of the named parameters that is given, as text.
std::optional<std::string> firstText(const language::TovikElement& element,
                                     std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (auto text = ElementRead::strAt(element, std::string(name))) return text;
  }
  return std::nullopt;
}

// A "div" that keeps the space of a flex child when there is no child to restyle.
WebNodePtr flexSpace(const std::string& flex) {
  StyleMap styles;
  styles.set("flex", flex);
  styles.set("min-width", "0");
  styles.set("min-height", "0");
  return makeNode("div", std::move(styles));
}

// A factor of 2 gives "2 1 0%", and a missing factor counts as 1. The zero basis makes siblings
// share the line by factor alone, whatever size their content has.
std::string growFlex(const language::TovikElement& element) {
  return CssValueParser::trimNumber(ElementRead::numAt(element, std::string("flex")).value_or(1)) + " 1 0%";
}

}  // namespace

WebNodePtr flexLayout(const language::TovikElement& element, std::vector<WebNodePtr> children,
                      FlexDirection direction) {
  bool column = direction == FlexDirection::column;
  // The order of the names matters: when both are given, the first one decides.
  auto mainAlignment = firstText(element, {"mainAxisAlignment", "alignment"});
  auto crossAlignment = firstText(element, {"crossAxisAlignment", "crossAlignment"});

  StyleMap styles;
  styles.set("display", "flex");
  styles.set("flex-direction", column ? "column" : "row");
  if (auto justify = mainAlignment ? CssValueParser::justifyContent(*mainAlignment) : std::nullopt) {
    styles.set("justify-content", *justify);
  }
  // An alignment that is absent or that alignItems can't map ends as "center"; without the
  // property, CSS would stretch the children.
  styles.set(
      "align-items",
      (crossAlignment ? CssValueParser::alignItems(*crossAlignment) : std::nullopt).value_or("center"));
  if (auto gap = CssValueParser::gapLength(ElementRead::read(element, std::string("spacing")));
      gap && *gap != "0px") {
    styles.set("gap", *gap);
  }
  bool stretches = crossAlignment == std::optional<std::string>("stretch");

  for (auto& child : children) {
    // The axes swap with the direction: in a column the main axis is the height, so the same child
    // flag means "main" in one case and "cross" in the other.
    bool fillsMain = column ? child->fillsHeight : child->fillsWidth;
    bool fillsCross = column ? child->fillsWidth : child->fillsHeight;
    // A loose Flexible leaves its factor here together with "0 1 auto", which can't grow. A child
    // that wants the whole main axis needs growth, so a factor of 2 turns into "2 1 auto".
    if (child->flexFactor && fillsMain) {
      child->styles.set("flex", CssValueParser::trimNumber(*child->flexFactor) + " 1 auto");
    }
    const char* mainMinimum = column ? "min-height" : "min-width";
    // By default a flex item doesn't shrink below its content, so a long text would push the line
    // wider. A zero minimum lifts that limit, and a minimum the child already has is kept.
    if (child->flexItem && !child->styles.contains(mainMinimum)) child->styles.set(mainMinimum, "0");
    if (stretches) {
      child->styles.set(column ? "width" : "height", "100%");
    } else if (fillsCross && !child->styles.contains("align-self")) {
      // Overrides the line's align-items for this child alone; an align-self set earlier wins.
      child->styles.set("align-self", "stretch");
    }
  }

  auto node = makeNode("div", std::move(styles));
  node->children = std::move(children);
  auto mainSize = firstText(element, {"size", "mainAxisSize"}).value_or("max");
  bool fillsMain = mainSize != "min";
  // A column with no size given reports fillsHeight, and reports fillsWidth only if its children
  // stretch. With the size "min" the main axis flag is false, so a surrounding line doesn't make
  // it grow.
  node->fillsHeight = column ? fillsMain : stretches;
  node->fillsWidth = column ? stretches : fillsMain;
  return node;
}

// Recurses through nested "contents" nodes and returns the boxes in document order. A "contents"
// node without children gives an empty list, so the caller then styles nothing. The pointers are
// borrowed from the tree under the node and must not outlive it.
std::vector<WebNode*> flexTargets(WebNode& node) {
  const std::string* display = node.styles.find("display");
  if (!display || *display != "contents") return {&node};
  std::vector<WebNode*> out;
  for (auto& child : node.children) {
    auto inner = flexTargets(*child);
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}

WebNodePtr ColumnWebBuilder::build(const language::TovikElement& element,
                                   std::vector<WebNodePtr> children) const {
  return flexLayout(element, std::move(children), FlexDirection::column);
}

WebNodePtr RowWebBuilder::build(const language::TovikElement& element,
                                std::vector<WebNodePtr> children) const {
  return flexLayout(element, std::move(children), FlexDirection::row);
}

// Any direction other than "horizontal", including none, lays out a column.
WebNodePtr FlexWebBuilder::build(const language::TovikElement& element,
                                 std::vector<WebNodePtr> children) const {
  bool horizontal = textOr(element, "direction", "vertical") == "horizontal";
  return flexLayout(element, std::move(children), horizontal ? FlexDirection::row : FlexDirection::column);
}

WebNodePtr ExpandedWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  std::string flex = growFlex(element);
  if (!child) return flexSpace(flex);
  for (WebNode* target : flexTargets(*child)) {
    target->styles.set("flex", flex);
    // Tells flexLayout to give this box a zero minimum along the line.
    target->flexItem = true;
  }
  return child;
}

// A loose child keeps its content size and may only shrink, while a tight one grows like an
// Expanded child. Without a child, an empty "div" holds the flex share.
WebNodePtr FlexibleWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  bool tight = textOr(element, "fit", "loose") == "tight";
  std::string flex = tight ? growFlex(element) : "0 1 auto";
  if (!child) return flexSpace(flex);
  double factor = ElementRead::numAt(element, std::string("flex")).value_or(1);
  for (WebNode* target : flexTargets(*child)) {
    target->styles.set("flex", flex);
    target->flexItem = true;
    // Only the loose case hands the factor on. In the tight case it is cleared, because flexLayout
    // would otherwise replace the zero basis with "auto" for a child that fills the main axis.
    target->flexFactor = tight ? std::nullopt : std::optional<double>(factor);
  }
  return child;
}

WebNodePtr SpacerWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  StyleMap styles;
  styles.set("flex", growFlex(element));
  return makeNode("div", std::move(styles));
}

std::string StackWebBuilder::overflowFor(const language::TovikElement& element) {
  return ElementRead::strAt(element, std::string("clipBehavior")) == std::optional<std::string>("none")
             ? "visible"
             : "hidden";
}

WebNodePtr StackWebBuilder::build(const language::TovikElement& element,
                                  std::vector<WebNodePtr> children) const {
  auto alignment = ElementRead::read(element, std::string("alignment"));
  if (alignment.isNone()) alignment = language::TovikValue(std::string("topLeft"));
  FlexAlignment place = CssValueParser::flexAlignment(alignment);
  bool expand = textOr(element, "fit", "") == "expand";
  bool threeD = false;
  bool anyInFlow = false;
  // This pass must come before the container's styles are chosen: one three-dimensional child
  // changes the mode of the whole stack, and one child in normal flow is enough to give it a size.
  for (const auto& child : children) {
    const std::string* transform = child->styles.find("transform");
    if (transform && isThreeDTransform(*transform)) threeD = true;
    const std::string* position = child->styles.find("position");
    if (!position || *position != "absolute") anyInFlow = true;
  }

  StyleMap styles;
  styles.set("display", "grid");
  styles.set("position", "relative");
  // The shorthand takes the vertical value first, then the horizontal one.
  styles.set("place-items", expand ? "stretch stretch" : place.vertical + " " + place.horizontal);
  styles.set("overflow", overflowFor(element));
  if (threeD) {
    styles.set("transform-style", "preserve-3d");
  } else {
    // Keeps the z-index numbers given to the children below local to this stack, so they don't
    // compete with layers elsewhere on the page.
    styles.set("isolation", "isolate");
  }
  // Absolutely placed children add nothing to the size of their parent, so a stack of only such
  // children would collapse. It fills its parent instead, and so does a stack with no children.
  bool fills = expand || !anyInFlow;
  if (fills) {
    styles.set("width", "100%");
    styles.set("height", "100%");
  }
  int layer = 0;
  for (auto& child : children) {
    // The same cell for each child makes them overlap; the rising z-index then puts later children
    // on top.
    child->styles.set("grid-area", "1 / 1");
    if (!threeD) child->styles.set("z-index", std::to_string(layer++));
    // A child that fills an axis is stretched on that axis only, and on the other one place-items
    // still applies.
    if (child->fillsWidth) child->styles.set("justify-self", "stretch");
    if (child->fillsHeight) child->styles.set("align-self", "stretch");
  }
  auto node = makeNode("div", std::move(styles));
  node->children = std::move(children);
  node->fillsWidth = fills;
  node->fillsHeight = fills;
  return node;
}

WebNodePtr PositionedWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("position", "absolute");
  for (const char* side : {"top", "bottom", "left", "right", "width", "height"}) {
    std::string name(side);
    auto raw = ElementRead::rawAt(element, name);
    // Text goes through sizeLength, which can yield lengths other than plain pixels, and text it
    // can't read leaves the side unset. Other values count only if they read as a number, which is
    // taken as pixels.
    if (raw.isText()) {
      if (auto length = CssValueParser::sizeLength(raw)) styles.set(name, *length);
    } else if (auto number = ElementRead::numAt(element, name)) {
      styles.set(name, CssValueParser::px(number));
    }
  }
  if (child) {
    // The absolute wrapper is a box of its own and would catch the pointer even where its child
    // lets it through, so the child's "none" is copied up. This has to happen before the child is
    // moved away.
    const std::string* events = child->styles.find("pointer-events");
    if (events && *events == "none") styles.set("pointer-events", "none");
  }
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr WrapWebBuilder::build(const language::TovikElement& element,
                                 std::vector<WebNodePtr> children) const {
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("flex-wrap", "wrap");
  styles.set("flex-direction", textOr(element, "direction", "horizontal") == "vertical" ? "column" : "row");
  if (auto alignment = ElementRead::strAt(element, std::string("alignment"))) {
    if (auto justify = CssValueParser::justifyContent(*alignment)) styles.set("justify-content", *justify);
  }
  auto run = ElementRead::strAt(element, std::string("runAlignment"));
  // Without a usable runAlignment the runs are packed at the start, where the CSS default would
  // spread them over the free cross space.
  styles.set("align-content",
             (run ? CssValueParser::justifyContent(*run) : std::nullopt).value_or("flex-start"));
  if (auto cross = ElementRead::strAt(element, std::string("crossAxisAlignment"))) {
    if (auto items = CssValueParser::alignItems(*cross)) styles.set("align-items", *items);
  }
  for (auto [parameter, property] :
       {std::pair{"spacing", "column-gap"}, std::pair{"runSpacing", "row-gap"}}) {
    // A gap that can't be read, or is zero, is left out, since no gap is the CSS default.
    auto gap = CssValueParser::gapLength(ElementRead::read(element, std::string(parameter)));
    if (gap && *gap != "0px") styles.set(property, *gap);
  }
  auto node = makeNode("div", std::move(styles));
  node->children = std::move(children);
  return node;
}

}  // namespace tovik::web
