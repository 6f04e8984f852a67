/*
 * Turns scrolling and sliver elements into HTML nodes whose inline CSS does the layout. A builder
 * reads its parameters from the element through ElementRead, collects CSS in a StyleMap and hands
 * that map to makeNode or fillWrapper. Children arrive already built and are moved into the new
 * node; the list, grid and single-child scroll builders first write sizing styles onto them. No
 * state is kept between calls, so the result depends on the arguments alone.
 */
#include "web/builders/scroll_builders.h"

#include <cmath>

#include "language/elements/tovik_object_element.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// Gives a plain pointer that owns nothing, and null when the parameter does not hold an object
// element. The inset callers pass that null straight on to CssValueParser, so a missing parameter
// needs no test of its own here.
const language::TovikElement* scrollObject(const language::TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

// When the insets give no value the map is left untouched, so the node carries no padding property
// at all rather than a zero one.
void scrollPadding(const language::TovikElement& element, StyleMap& styles) {
  if (auto insets = CssValueParser::edgeInsets(scrollObject(element, "padding")))
    styles.set("padding", *insets);
}

}  // namespace

// Joins four lengths in the order top, right, bottom, left, which is the order the CSS padding
// shorthand expects. With a minimum top of 16px and no other minimum, the text begins "max(16px,
// env(safe-area-inset-top, 0px)) env(safe-area-inset-right, 0px)".
std::string safeAreaPadding(const language::TovikElement& element) {
  auto minimum = CssValueParser::edgeInsetsSides(scrollObject(element, "minimum"));
  std::string out;
  for (const char* side : {"top", "right", "bottom", "left"}) {
    std::string name(side);
    std::optional<std::string> least;
    if (minimum) {
      const std::string& length = name == "top"      ? minimum->top
                                  : name == "right"  ? minimum->right
                                  : name == "bottom" ? minimum->bottom
                                                     : minimum->left;
      // A minimum of "0px" counts as no minimum, because an inset is not raised by it and the
      // max() would only lengthen the text.
      if (!length.empty() && length != "0px") least = length;
    }
    TovikValue flag = ElementRead::read(element, name);
    std::string value;
    // Only an explicit false turns a side off; a missing or non-boolean flag keeps the device
    // inset. A side that is off still yields its minimum, or "0px", so that the shorthand keeps
    // its four values.
    if (flag.isBool() && !flag.asBool()) {
      value = least.value_or("0px");
    } else {
      std::string inset = "env(safe-area-inset-" + name + ", 0px)";
      value = least ? "max(" + *least + ", " + inset + ")" : inset;
    }
    out += (out.empty() ? "" : " ") + value;
  }
  return out;
}

// A child keeps its own element: a plain box becomes the list item, anything else (a picture,
// a button) sits in an item that draws no box of its own.
namespace {

// Takes ownership of the child and gives back the node to put in the "ul". A plain "div" is
// retagged in place, which saves a level of nesting; a node whose tag is marked fixed is wrapped
// even if it is a "div".
WebNodePtr scrollListItem(WebNodePtr child) {
  if (child->tag == "div" && !child->tagFixed) {
    child->tag = "li";
    return child;
  }
  auto item = makeNode("li");
  // With display: contents the item makes no box, so the child inside it is laid out as the flex
  // or grid item and the sizes set on the child keep working.
  item->styles.set("display", "contents");
  item->children.push_back(std::move(child));
  return item;
}

}  // namespace

// Writes the sizes onto the children first and wraps them afterwards, then builds a flex "ul" that
// scrolls along the main axis and clips across it.
WebNodePtr ListViewWebBuilder::build(const language::TovikElement& element,
                                     std::vector<WebNodePtr> children) const {
  bool horizontal =
      ElementRead::strAt(element, std::string("scrollDirection")) == std::optional<std::string>("horizontal");
  auto extent = ElementRead::numAt(element, std::string("itemExtent"));
  for (auto& child : children) {
    // The child fills the cross axis. This has to happen before scrollListItem, because afterwards
    // the slot may hold the wrapping "li", whose own size has no effect.
    child->styles.set(horizontal ? "height" : "width", "100%");
    if (extent) {
      std::string length = CssValueParser::trimNumber(*extent) + "px";
      child->styles.set(horizontal ? "width" : "height", length);
      // A fixed extent must neither grow nor shrink, or the flex container would squeeze the items
      // to fit instead of scrolling.
      child->styles.set("flex", "0 0 " + length);
    } else if (horizontal) {
      // Without an extent a row would shrink its items to the visible width, leaving nothing to
      // scroll.
      child->styles.set("flex-shrink", "0");
    }
    child = scrollListItem(std::move(child));
  }
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("flex-direction", horizontal ? "row" : "column");
  styles.set("overflow", horizontal ? "auto hidden" : "hidden auto");
  // Lets the list become smaller than its content inside a flex parent, so the overflow scrolls
  // here and does not stretch the parent.
  styles.set(horizontal ? "min-width" : "min-height", "0");
  scrollPadding(element, styles);
  auto node = makeNode("ul", std::move(styles));
  node->children = std::move(children);
  return node;
}

// Builds a CSS grid of equal columns, where the height of a cell follows from its width through
// the aspect ratio.
WebNodePtr GridViewWebBuilder::build(const language::TovikElement& element,
                                     std::vector<WebNodePtr> children) const {
  double count = ElementRead::numAt(element, std::string("crossAxisCount")).value_or(2);
  // NaN is caught before the conversion to a whole number and falls back to 2, the same count as
  // for a missing parameter. The lower bound of 1 matters because repeat(0, 1fr) is invalid CSS
  // and the browser would drop the whole property.
  const std::int64_t columns = std::isnan(count) ? 2 : clampedWholeNumber(count, 1, std::int64_t{1} << 30);
  double ratio = ElementRead::numAt(element, std::string("childAspectRatio")).value_or(1.0);
  for (auto& child : children) {
    // A ratio the child already carries wins over the grid's childAspectRatio.
    if (!child->styles.contains("aspect-ratio"))
      child->styles.set("aspect-ratio", CssValueParser::trimNumber(ratio));
    child = scrollListItem(std::move(child));
  }
  StyleMap styles;
  styles.set("display", "grid");
  styles.set("grid-template-columns", "repeat(" + std::to_string(columns) + ", 1fr)");
  styles.set("align-content", "start");
  styles.set("overflow", "hidden");
  styles.set("row-gap",
             CssValueParser::px(ElementRead::numAt(element, std::string("mainAxisSpacing")).value_or(0)));
  styles.set("column-gap",
             CssValueParser::px(ElementRead::numAt(element, std::string("crossAxisSpacing")).value_or(0)));
  auto node = makeNode("ul", std::move(styles));
  node->children = std::move(children);
  return node;
}

// Makes a scrolling "div" around at most one child; a null child leaves the "div" empty but still
// styled and padded.
WebNodePtr SingleChildScrollViewWebBuilder::build(const language::TovikElement& element,
                                                  WebNodePtr child) const {
  bool horizontal =
      ElementRead::strAt(element, std::string("scrollDirection")) == std::optional<std::string>("horizontal");
  StyleMap styles;
  styles.set(horizontal ? "overflow-x" : "overflow-y", "auto");
  scrollPadding(element, styles);
  auto node = makeNode("div", std::move(styles));
  if (child) {
    if (horizontal) {
      child->styles.set("height", "100%");
      // max-content keeps the child at its natural width. With 100% it would be fitted to the
      // viewport and there would be nothing to scroll sideways.
      child->styles.set("width", "max-content");
    } else {
      child->styles.set("width", "100%");
    }
    node->children.push_back(std::move(child));
  }
  return node;
}

WebNodePtr SafeAreaWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("padding", safeAreaPadding(element));
  return fillWrapper(std::move(styles), std::move(child));
}

// Differs from a safe area in that the padding comes from the element alone, without device
// insets.
WebNodePtr SliverPaddingWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  scrollPadding(element, styles);
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr SliverConstrainedBoxWebBuilder::build(const language::TovikElement& element,
                                                 WebNodePtr child) const {
  StyleMap styles;
  styles.set("width", "100%");
  if (const auto* constraints = scrollObject(element, "constraints")) {
    TovikValue maxWidth = ElementRead::read(*constraints, std::string("maxWidth"));
    // A maxWidth that is not a number sets no limit, and the box then stays at the full width
    // given above.
    if (maxWidth.isNumber()) styles.set("max-width", CssValueParser::px(maxWidth.asDouble()));
  }
  auto alignment = ElementRead::strAt(element, std::string("alignment"));
  // margin-inline takes the start margin first. "start" gives "0 auto", so the free space falls
  // behind the box; "end" gives "auto 0" and pushes it to the far side; anything else, a missing
  // value included, centres it.
  styles.set("margin-inline", alignment == std::optional<std::string>("start") ? "0 auto"
                              : alignment == std::optional<std::string>("end") ? "auto 0"
                                                                               : "auto");
  return fillWrapper(std::move(styles), std::move(child));
}

// Takes up the space left over along a flex parent's main axis. It may grow but not shrink, and
// starts from its content size, so tall content is not squeezed.
WebNodePtr SliverFillRemainingWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  StyleMap styles;
  styles.set("flex-grow", "1");
  styles.set("flex-shrink", "0");
  styles.set("flex-basis", "auto");
  styles.set("min-height", "0");
  return fillWrapper(std::move(styles), std::move(child));
}

// The group's "div" makes no box, so the children take part in the layout of the group's parent as
// if they stood there directly.
WebNodePtr SliverMainAxisGroupWebBuilder::build(const language::TovikElement&,
                                                std::vector<WebNodePtr> children) const {
  StyleMap styles;
  styles.set("display", "contents");
  auto node = makeNode("div", std::move(styles));
  node->children = std::move(children);
  return node;
}

}  // namespace tovik::web
