/*
 * Turns widgets that hold one child into a flex or grid "div" that positions, stretches or scales
 * that child. Apart from the centring builder, the builders read the element's "alignment" as a
 * pair of flex keywords and write it as justify-content and align-items. Several builders also
 * write CSS onto the child itself, so such edits and reads of the child come before it is moved
 * into the new node. The fillsWidth and fillsHeight flags carry sizing upwards: a builder reads
 * them from its child and sets them on its own node for the parent.
 */
#include "web/builders/alignment_builders.h"

#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

FlexAlignment alignmentOf(const language::TovikElement& element) {
  return CssValueParser::flexAlignment(ElementRead::rawAt(element, std::string("alignment")));
}

// A flex "div" that places its child by the element's alignment.
WebNodePtr alignedFlex(const FlexAlignment& alignment, WebNodePtr child) {
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("justify-content", alignment.horizontal);
  styles.set("align-items", alignment.vertical);
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

// Maps one flex keyword to one word of a transform origin. Any keyword other than the two edges
// becomes "center", so a horizontal "flex-end" gives "right" and a vertical "center" stays
// "center".
std::string fitOriginPart(const std::string& keyword, const char* start, const char* end) {
  if (keyword == "flex-start") return start;
  if (keyword == "flex-end") return end;
  return "center";
}

// A factor is a share of the parent: 0.5 becomes "50%". Without a factor the side takes the full
// "100%".
std::string fractionLength(std::optional<double> factor) {
  return factor ? CssValueParser::trimNumber(*factor * 100) + "%" : "100%";
}

}  // namespace

// The flags are read while child is still owned here; after the move into the node the pointer is
// empty.
WebNodePtr CenterWebBuilder::build(const language::TovikElement&, WebNodePtr child) const {
  bool vertical = child && child->fillsHeight;
  bool horizontal = child && child->fillsWidth;
  bool capped = child && child->styles.contains("max-width");
  // A child carrying this attribute becomes a grid itself, so that its own content is centred too.
  if (child && child->attributes.contains("data-tovik-size")) {
    child->styles.set("display", "grid");
    child->styles.set("place-items", "center");
  }
  // The cap alone would let the child shrink to its content when centred. With a width of 100% it
  // grows up to max-width, while a width it already has is kept.
  if (capped && !child->styles.contains("width")) child->styles.set("width", "100%");
  StyleMap styles;
  bool stretchesAcross = horizontal && !capped;
  if (vertical || stretchesAcross) {
    styles.set("display", "grid");
    // The first word of place-items is the vertical axis, the second the horizontal. A child that
    // fills only its width, with no max-width, gives "center stretch": full width, centred in
    // height.
    styles.set("place-items",
               std::string(vertical ? "stretch" : "center") + " " + (stretchesAcross ? "stretch" : "center"));
  } else {
    styles.set("display", "flex");
    styles.set("align-items", "center");
    styles.set("justify-content", "center");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  node->fillsWidth = true;
  node->fillsHeight = true;
  return node;
}

WebNodePtr AlignWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto node = alignedFlex(alignmentOf(element), std::move(child));
  // Only the presence of a factor counts here, not its number: an axis without one fills the
  // parent.
  node->fillsWidth = !ElementRead::hasAt(element, "widthFactor");
  node->fillsHeight = !ElementRead::hasAt(element, "heightFactor");
  return node;
}

WebNodePtr FittedBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  FlexAlignment alignment = alignmentOf(element);
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("overflow", "hidden");
  styles.set("justify-content", alignment.horizontal);
  styles.set("align-items", alignment.vertical);
  styles.set("width", "100%");
  styles.set("height", "100%");
  auto node = makeNode("div", std::move(styles));
  node->attributes.set("class", "fbox");
  node->attributes.set("data-fit", ElementRead::strAt(element, std::string("fit")).value_or("contain"));
  // The origin matches the flex placement, so scaling starts from the same edge: flex-start across
  // and center down give "left center".
  node->attributes.set("data-fit-origin", fitOriginPart(alignment.horizontal, "left", "right") + " " +
                                              fitOriginPart(alignment.vertical, "top", "bottom"));
  if (child) node->children.push_back(std::move(child));
  return node;
}

WebNodePtr FractionallySizedBoxWebBuilder::build(const language::TovikElement& element,
                                                 WebNodePtr child) const {
  FlexAlignment alignment = alignmentOf(element);
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("width", "100%");
  styles.set("height", "100%");
  styles.set("justify-content", alignment.horizontal);
  styles.set("align-items", alignment.vertical);
  // The percentages resolve against this "div", which is why it is given 100% on both sides. They
  // replace any width or height the child had.
  if (child) {
    child->styles.set("width", fractionLength(ElementRead::numAt(element, std::string("widthFactor"))));
    child->styles.set("height", fractionLength(ElementRead::numAt(element, std::string("heightFactor"))));
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  node->fillsWidth = true;
  node->fillsHeight = true;
  return node;
}

WebNodePtr UnconstrainedBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  return alignedFlex(alignmentOf(element), std::move(child));
}

WebNodePtr OverflowBoxWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  FlexAlignment alignment = alignmentOf(element);
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("overflow", "visible");
  styles.set("justify-content", alignment.horizontal);
  styles.set("align-items", alignment.vertical);
  if (child) {
    if (auto width = ElementRead::numAt(element, std::string("maxWidth"))) {
      child->styles.set("width", CssValueParser::px(width));
    }
    if (auto height = ElementRead::numAt(element, std::string("maxHeight"))) {
      child->styles.set("height", CssValueParser::px(height));
    }
    // A flex item shrinks to its container by default; 0 keeps the width set above even when it is
    // larger than the box.
    child->styles.set("flex-shrink", "0");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

}  // namespace tovik::web
