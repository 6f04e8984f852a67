/*
 * Builds the boxes that size, pad, clip, colour or limit one child. Each builder reads its
 * parameters into a StyleMap and passes it with the child to a shared wrapper or to sizedBox,
 * which serves the sized-box variants. Lengths travel as CSS text, and an empty text means that
 * the side is left free. Whether a child wants to fill its parent is read from its flags, so this
 * has to happen before the child is moved into the new node.
 */
#include "web/builders/box_builders.h"

#include "language/elements/tovik_object_element.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

// Yields null when the parameter does not hold an object, which the callers pass on to the parser.
const language::TovikElement* object(const language::TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

// A length parameter: a text through the size-length rules, anything else as a number in px.
std::string lengthOrEmpty(const language::TovikValue& raw, const language::TovikElement& element,
                          const ParamKey& key) {
  // A text that the length rules reject becomes empty, so it acts like a side that was never
  // given.
  if (raw.isText()) return CssValueParser::sizeLength(raw).value_or("");
  return CssValueParser::px(ElementRead::numAt(element, key));
}

}  // namespace

WebNodePtr sizedBox(const std::string& width, const std::string& height, WebNodePtr child) {
  StyleMap styles;
  if (!width.empty()) styles.set("width", width);
  if (!height.empty()) styles.set("height", height);
  // The grid is only needed when a size is set. With both sides free the result is a plain "div"
  // that wraps its content.
  if (child && !styles.empty()) {
    styles.set("display", "grid");
    // A plain 1fr track never gets smaller than its content's minimum size. With minmax(0, 1fr) a
    // large child is held to the size of the box instead of pushing the track wider or taller.
    styles.set("grid-template-rows", "minmax(0, 1fr)");
    styles.set("grid-template-columns", "minmax(0, 1fr)");
    styles.set("place-items", "stretch");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) {
    // A fixed side no longer asks the parent for space, whereas a free side passes on the child's
    // wish. With a width of "100px" and no height, only fillsHeight can come from the child.
    node->fillsWidth = width.empty() && child->fillsWidth;
    node->fillsHeight = height.empty() && child->fillsHeight;
    node->children.push_back(std::move(child));
  }
  return node;
}

WebNodePtr PaddingWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  if (auto insets = CssValueParser::edgeInsets(object(element, "padding"))) styles.set("padding", *insets);
  return fillWrapper(std::move(styles), std::move(child));
}

std::string SizedBoxWebBuilder::side_(const language::TovikElement& element, const std::string& name) {
  return lengthOrEmpty(ElementRead::rawAt(element, name), element, name);
}

WebNodePtr SizedBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  return sizedBox(side_(element, "width"), side_(element, "height"), std::move(child));
}

// Both sides are given as texts, so sizedBox sets up the grid and the child is stretched over the
// whole area.
WebNodePtr SizedBoxExpandWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  return sizedBox("100%", "100%", std::move(child));
}

WebNodePtr SizedBoxShrinkWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  return sizedBox("0", "0", std::move(child));
}

WebNodePtr SizedBoxSquareWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  ParamKey key = std::string("dimension");
  // Without the named parameter the size is looked up as the first positional argument, at index
  // 0.
  if (!ElementRead::hasAt(element, "dimension")) key = std::int64_t{0};
  std::string side = lengthOrEmpty(ElementRead::rawAt(element, key), element, key);
  return sizedBox(side, side, std::move(child));
}

// With a max-width of 400px and a child that fills its width, the box is 400px wide in a parent of
// 1000px and 300px wide in one of 300px.
WebNodePtr ConstrainedBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles = CssValueParser::constraints(object(element, "constraints"));
  // A capped side takes the full space up to its cap when the child stretches, else its content.
  if (styles.contains("max-width")) {
    styles.set("width", child && child->fillsWidth ? "100%" : "fit-content");
  }
  if (styles.contains("max-height")) {
    styles.set("height", child && child->fillsHeight ? "100%" : "fit-content");
  }
  return fillWrapper(std::move(styles), std::move(child));
}

// No parameter of the element is read; the child gets a wrapper without styles of its own.
WebNodePtr LimitedBoxWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  return fillWrapper({}, std::move(child));
}

WebNodePtr AspectRatioWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("aspect-ratio",
             CssValueParser::trimNumber(ElementRead::numAt(element, std::string("aspectRatio")).value_or(1)));
  // The height is the fixed side and the width follows from the ratio: at 1.5 in a parent 200px
  // high, the box is 300px wide. A missing ratio counts as 1, a square.
  styles.set("height", "100%");
  styles.set("width", "auto");
  styles.set("max-width", "100%");
  // The child takes the box's shape, as in the renderer; a block child without content of its
  // own (a coloured box) would otherwise be 0 high and not show.
  if (child) {
    styles.set("display", "grid");
    styles.set("grid-template-rows", "minmax(0, 1fr)");
    styles.set("grid-template-columns", "minmax(0, 1fr)");
    styles.set("place-items", "stretch");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr ClipRRectWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  // This is what cuts the child at the rounded corners; a border radius alone shapes only the
  // box's own background and border. Without a radius the child is still clipped to the rectangle.
  styles.set("overflow", "hidden");
  if (auto radius = CssValueParser::borderRadius(object(element, "borderRadius"))) {
    styles.set("border-radius", *radius);
  }
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr DecoratedBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  const auto* decoration = object(element, "decoration");
  return decoratedWrapper(CssValueParser::decoration(decoration), std::move(child), decoration);
}

// An unreadable or missing colour leaves the background unset, so whatever lies behind shows
// through.
WebNodePtr ColoredBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("color")))) {
    styles.set("background", *colour);
  }
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr IntrinsicWidthWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  StyleMap styles;
  // The box becomes as wide as its content wants to be without wrapping, regardless of the space
  // on offer.
  styles.set("width", "max-content");
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr IntrinsicHeightWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  StyleMap styles;
  styles.set("height", "max-content");
  // A row inside stretches its children to the tallest of them.
  if (child) child->styles.set("align-items", "stretch");
  return fillWrapper(std::move(styles), std::move(child));
}

}  // namespace tovik::web
