/*
 * Builds cards, dialogs, sheets, bars and similar surfaces as "div" nodes with mostly fixed CSS.
 * Each builder fills a StyleMap, replacing a missing colour or number by a default, and then wraps
 * the child. Wrapping goes through surfaceAround where a "div" must exist whatever the styles are,
 * and through fillWrapper in the other cases; the divider and the placeholder ignore their child
 * and draw themselves. Child nodes are moved into the result, and nothing is shared between calls.
 */
#include "web/builders/surface_builders.h"

#include <cctype>

#include "language/elements/tovik_object_element.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

// A theme variable with white as its CSS fallback, so a page that does not define the variable
// still gets an opaque surface.
constexpr const char* kSurfaceToken = "var(--backgroundSurface, #ffffff)";

// Gives no value when the parameter yields no colour, which lets each caller pick its own default
// or leave the property out.
std::optional<std::string> surfaceColour(const language::TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

// The pointer owns nothing and is null when the parameter does not hold an object element; callers
// hand it on to the parser without a test.
const language::TovikElement* surfaceObject(const language::TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

// Makes a new "div" in every case and leaves it empty for a null child, so the styles are drawn
// even without content.
WebNodePtr surfaceAround(StyleMap styles, WebNodePtr child) {
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

}  // namespace

// A card without parameters still gets a background, rounded corners and the shadow of elevation
// 1; only the margin depends on the element giving one.
WebNodePtr CardWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("background", surfaceColour(element, "color").value_or(kSurfaceToken));
  styles.set("border-radius", "12px");
  double elevation = ElementRead::numAt(element, std::string("elevation")).value_or(1.0);
  styles.set("box-shadow", CssValueParser::boxShadowForElevation(elevation));
  if (auto margin = CssValueParser::edgeInsets(surfaceObject(element, "margin")))
    styles.set("margin", *margin);
  return surfaceAround(std::move(styles), std::move(child));
}

// Unlike a card it has no defaults: background, shadow and radius are written only when the
// element gives them, and a shadow only for an elevation above 0.
WebNodePtr MaterialWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  if (auto colour = surfaceColour(element, "color")) styles.set("background", *colour);
  if (auto elevation = ElementRead::numAt(element, std::string("elevation")); elevation && *elevation > 0) {
    styles.set("box-shadow", CssValueParser::boxShadowForElevation(*elevation));
  }
  if (auto radius = CssValueParser::borderRadius(surfaceObject(element, "borderRadius"))) {
    styles.set("border-radius", *radius);
  }
  return fillWrapper(std::move(styles), std::move(child));
}

WebNodePtr DialogWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto id = ElementRead::strAt(element, std::string("id"));
  // Without an id there is no name by which the page could show the dialog, so its content is
  // placed in the page directly, with no overlay and no hiding.
  if (!id || id->empty()) return fillWrapper({}, std::move(child));
  StyleMap styles;
  styles.set("display", "none");
  // Fixed with inset 0 covers the whole viewport, and the translucent background below dims the
  // page behind it. The two centring properties have no effect while display is none; they work
  // once display becomes flex.
  styles.set("position", "fixed");
  styles.set("inset", "0");
  styles.set("align-items", "center");
  styles.set("justify-content", "center");
  styles.set("padding", "20px");
  styles.set("z-index", "1000");
  styles.set("background", "rgba(0, 0, 0, 0.45)");
  auto node = surfaceAround(std::move(styles), std::move(child));
  node->attributes.set("data-tovik-dialog", *id);
  node->attributes.set("role", "dialog");
  node->attributes.set("aria-modal", "true");
  return node;
}

// Uses two boxes: the outer one fills the height and pushes its content to the lower end, the
// inner one is the sheet itself with only the top corners rounded.
WebNodePtr BottomSheetWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap sheetStyles;
  sheetStyles.set("background", surfaceColour(element, "backgroundColor").value_or(kSurfaceToken));
  sheetStyles.set("border-radius", "16px 16px 0 0");
  sheetStyles.set("max-width", "100%");
  double elevation = ElementRead::numAt(element, std::string("elevation")).value_or(0);
  if (elevation > 0) {
    // The negative offset throws the shadow upwards, over the content the sheet rises above. The
    // blur grows with the elevation: 4 gives 1.5 * 4 = 6, hence "0 -2px 6px rgba(0,0,0,0.2)".
    sheetStyles.set("box-shadow",
                    "0 -2px " + CssValueParser::trimNumber(1.5 * elevation) + "px rgba(0,0,0,0.2)");
  }
  StyleMap outerStyles;
  outerStyles.set("display", "flex");
  outerStyles.set("flex-direction", "column");
  outerStyles.set("justify-content", "flex-end");
  outerStyles.set("align-items", "center");
  outerStyles.set("height", "100%");
  auto outer = makeNode("div", std::move(outerStyles));
  outer->children.push_back(surfaceAround(std::move(sheetStyles), std::move(child)));
  return outer;
}

// Fills the height of its parent and throws its shadow to the right, at the edge facing the page
// content.
WebNodePtr DrawerWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("background", surfaceColour(element, "backgroundColor").value_or(kSurfaceToken));
  styles.set("height", "100%");
  styles.set("box-shadow", "2px 0 8px rgba(0,0,0,0.2)");
  return fillWrapper(std::move(styles), std::move(child));
}

// The height is a minimum, so taller content stretches the bar instead of spilling out; the shadow
// points upwards because the bar sits below the content.
WebNodePtr BottomAppBarWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  styles.set("display", "flex");
  styles.set("align-items", "center");
  styles.set("min-height", "56px");
  styles.set("padding", "0 8px");
  styles.set("background", surfaceColour(element, "color").value_or(kSurfaceToken));
  styles.set("box-shadow", "0 -1px 4px rgba(0,0,0,0.15)");
  return surfaceAround(std::move(styles), std::move(child));
}

// Lays a rotated ribbon over a corner of the child. The ribbon is built first but appended after
// the child.
WebNodePtr BannerWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  std::string location = ElementRead::strAt(element, std::string("location")).value_or("topEnd");
  std::string lower = location;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for bytes outside ASCII.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The lower-cased text is searched for "end": "topEnd" gives the right side and 45 degrees,
  // "topStart" the left side and -45 degrees. The default "topEnd" therefore lands on the right.
  bool right = lower.find("end") != std::string::npos;
  StyleMap ribbonStyles;
  ribbonStyles.set("position", "absolute");
  ribbonStyles.set("top", "14px");
  ribbonStyles.set(right ? "right" : "left", "-24px");
  ribbonStyles.set("transform", std::string("rotate(") + (right ? "45" : "-45") + "deg)");
  ribbonStyles.set("background", surfaceColour(element, "color").value_or("#dc2626"));
  ribbonStyles.set("color", "#ffffff");
  ribbonStyles.set("font-size", "10px");
  ribbonStyles.set("font-weight", "700");
  ribbonStyles.set("padding", "2px 28px");
  // Clicks pass through the ribbon to the child beneath it.
  ribbonStyles.set("pointer-events", "none");
  auto ribbon = makeNode("div", std::move(ribbonStyles));
  ribbon->text = ElementRead::strAt(element, std::string("message")).value_or("");
  StyleMap styles;
  // The relative position makes this box the anchor of the absolute ribbon, and the hidden
  // overflow cuts off the ribbon's ends, which stick out 24px past the side. With inline-block the
  // box shrinks to the child, so the ribbon sits on the child's corner.
  styles.set("position", "relative");
  styles.set("overflow", "hidden");
  styles.set("display", "inline-block");
  auto node = surfaceAround(std::move(styles), std::move(child));
  // Coming after the child puts the ribbon later in the paint order, on top of the content.
  node->children.push_back(std::move(ribbon));
  return node;
}

// The line is the top border of an empty "div", so a height adds room below the line and does not
// make it thicker.
WebNodePtr DividerWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  double thickness = ElementRead::numAt(element, std::string("thickness")).value_or(1);
  StyleMap styles;
  styles.set("border-top", CssValueParser::trimNumber(thickness) + "px solid " +
                               surfaceColour(element, "color").value_or("#e0e0e0"));
  // Pairs an element parameter with the CSS property it feeds; a parameter that is not given
  // writes nothing.
  for (auto [parameter, property] : {std::pair{"height", "height"}, std::pair{"indent", "margin-left"},
                                     std::pair{"endIndent", "margin-right"}}) {
    if (auto number = ElementRead::numAt(element, std::string(parameter))) {
      styles.set(property, CssValueParser::px(number));
    }
  }
  return makeNode("div", std::move(styles));
}

// Draws a frame with both diagonals as two background gradients, so it needs no child nodes.
WebNodePtr PlaceholderWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  std::string colour = surfaceColour(element, "color").value_or("#455a64");
  double stroke = ElementRead::numAt(element, std::string("strokeWidth")).value_or(2);
  // The band reaches half a stroke to either side of the 50% line. A stroke of 2 gives half = 1,
  // and the colour runs from calc(50% - 1px) to calc(50% + 1px), which is 2px in total.
  std::string half = CssValueParser::trimNumber(stroke / 2);
  // Two stops at the same position make a hard edge instead of a fade. In a gradient towards a
  // corner the 50% line runs through the two neighbouring corners, so the band is an exact
  // diagonal at any aspect ratio.
  auto gradient = [&](const char* direction) {
    return std::string("linear-gradient(to ") + direction + ", transparent calc(50% - " + half + "px), " +
           colour + " calc(50% - " + half + "px), " + colour + " calc(50% + " + half +
           "px), transparent calc(50% + " + half + "px))";
  };
  StyleMap styles;
  styles.set("width", "100%");
  styles.set("height", "100%");
  styles.set("min-width",
             CssValueParser::px(ElementRead::numAt(element, std::string("fallbackWidth")).value_or(400)));
  styles.set("min-height",
             CssValueParser::px(ElementRead::numAt(element, std::string("fallbackHeight")).value_or(400)));
  styles.set("border", CssValueParser::trimNumber(stroke) + "px solid " + colour);
  // Keeps the border inside the 100% size, which would otherwise overflow the parent by twice the
  // stroke.
  styles.set("box-sizing", "border-box");
  styles.set("background", gradient("top right") + ", " + gradient("bottom right"));
  auto node = makeNode("div", std::move(styles));
  // Tells the surrounding layout in the node's own fields what the 100% sizes say in CSS; change
  // the two together.
  node->fillsWidth = true;
  node->fillsHeight = true;
  return node;
}

}  // namespace tovik::web
