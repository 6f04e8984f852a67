/*
 * Turns effect elements into CSS filters, masks, blended overlays and transforms. An effect either
 * writes its style onto the child node itself or puts the child in a new div, and a missing child
 * is accepted on both routes. The colour filter and the shader mask share the overlay and
 * blend-mode helpers, and the two blur builders share the wrapping helper. The transform builder
 * first composes the whole function list as text, then inspects and edits that text to decide
 * which 3D properties the div needs.
 */
#include "web/builders/effect_builders.h"

#include <vector>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// Gives the caller a node to style even when there is no child.
WebNodePtr effectChildOrDiv(WebNodePtr child) { return child ? std::move(child) : makeNode("div"); }

std::optional<double> effectNum(const language::TovikElement& element, const char* name) {
  return ElementRead::numAt(element, std::string(name));
}

// Maps a mode name to its CSS blend keyword; "modulate" shares "multiply" because both multiply
// the colour channels. Missing and unlisted names give "normal", a result the colour filter also
// uses to choose its kind of overlay.
std::string effectBlendMode(const TovikValue& value) {
  static const std::vector<std::pair<std::string, std::string>> table = {{"multiply", "multiply"},
                                                                         {"modulate", "multiply"},
                                                                         {"screen", "screen"},
                                                                         {"overlay", "overlay"},
                                                                         {"darken", "darken"},
                                                                         {"lighten", "lighten"},
                                                                         {"colorDodge", "color-dodge"},
                                                                         {"colorBurn", "color-burn"},
                                                                         {"hardLight", "hard-light"},
                                                                         {"softLight", "soft-light"},
                                                                         {"difference", "difference"},
                                                                         {"exclusion", "exclusion"},
                                                                         {"hue", "hue"},
                                                                         {"saturation", "saturation"},
                                                                         {"color", "color"},
                                                                         {"luminosity", "luminosity"}};
  TovikValue resolved = buildTimeValue(value);
  if (resolved.isNone()) return "normal";
  std::string name = language::tovikTextForm(resolved);
  for (const auto& [mode, css] : table) {
    if (mode == name) return css;
  }
  return "normal";
}

// Lays a painted div over the child. The relative wrapper is what inset 0 refers to, so the
// overlay covers just the child's area; it is added after the child, and pointer-events none lets
// clicks reach what lies beneath.
WebNodePtr effectOverlay(WebNodePtr child, const std::string& background, const std::string& blend) {
  StyleMap wrapperStyles;
  wrapperStyles.set("position", "relative");
  wrapperStyles.set("display", "inline-block");
  auto wrapper = makeNode("div", std::move(wrapperStyles));
  if (child) wrapper->children.push_back(std::move(child));
  StyleMap overlayStyles;
  overlayStyles.set("position", "absolute");
  overlayStyles.set("inset", "0");
  overlayStyles.set("background", background);
  overlayStyles.set("mix-blend-mode", blend);
  overlayStyles.set("pointer-events", "none");
  wrapper->children.push_back(makeNode("div", std::move(overlayStyles)));
  return wrapper;
}

WebNodePtr effectDivAround(StyleMap styles, WebNodePtr child) {
  // This must come before the child is moved into the node, since child.get() would be null
  // afterwards.
  fillThrough(styles, child.get());
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

// Searches the descendants, not the element itself, for a Transform with a depth parameter.
// Presence is enough: a rotateX of 0 counts, while a plain rotate or scale does not.
bool transformHasDepthBelow(const language::TovikElement& element) {
  for (const auto& child : element.childElements()) {
    if (child->name == "Transform") {
      for (const char* name : {"rotateX", "rotateY", "translateZ", "perspective"}) {
        if (ElementRead::hasAt(*child, name)) return true;
      }
    }
    if (transformHasDepthBelow(*child)) return true;
  }
  return false;
}

// Gives one axis of transform-origin: "flex-end" with no offset is "100%", and "center" with an
// offset of 10 is "calc(50% + 10px)".
std::string transformOriginPart(const std::string& keyword, double offset) {
  std::string percent = keyword == "flex-start" ? "0" : keyword == "flex-end" ? "100" : "50";
  if (offset == 0) return percent + "%";
  return "calc(" + percent + "% + " + CssValueParser::px(offset) + ")";
}

}  // namespace

// Judges the finished CSS text, not the element, so the answer reflects a perspective that build
// has already taken out. A rotateX or rotateY counts even at angle 0, but a translate3d counts
// only if its z part is not zero.
bool isThreeDTransform(const std::optional<std::string>& transform) {
  if (!transform) return false;
  const std::string& text = *transform;
  for (const char* marker : {"rotateX(", "rotateY(", "perspective("}) {
    if (text.find(marker) != std::string::npos) return true;
  }
  // The z part of the first translate3d( x, y, z ).
  std::size_t at = text.find("translate3d(");
  while (at != std::string::npos) {
    // 12 is the length of "translate3d(", so this is where the x part starts.
    std::size_t open = at + 12;
    std::size_t firstComma = text.find_first_of(",)", open);
    if (firstComma != std::string::npos && text[firstComma] == ',' && firstComma > open) {
      std::size_t secondComma = text.find_first_of(",)", firstComma + 1);
      if (secondComma != std::string::npos && text[secondComma] == ',' && secondComma > firstComma + 1) {
        std::size_t close = text.find(')', secondComma + 1);
        if (close != std::string::npos && close > secondComma + 1) {
          std::string z(base::trim(text.substr(secondComma + 1, close - secondComma - 1)));
          // The first well-formed translate3d decides: "translate3d(10px, 0px, 5px)" gives true,
          // and with a last part of "0px" the result is false. Malformed ones are passed over and
          // the search goes on.
          return !z.empty() && z != "0px" && z != "0";
        }
      }
    }
    at = text.find("translate3d(", at + 1);
  }
  return false;
}

WebNodePtr ColorFilteredWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto filter = ElementRead::objAt(element, "colorFilter");
  // Without a filter the kind is empty, so neither branch that follows is entered and the
  // saturation branch can dereference the filter.
  std::string kind = filter ? ElementRead::strAt(*filter, std::int64_t{0}).value_or("") : "";
  if (kind == "saturation") {
    // A missing amount becomes 1, which leaves the colours unchanged.
    double amount = ElementRead::numAt(*filter, std::int64_t{1}).value_or(1);
    auto node = effectChildOrDiv(std::move(child));
    node->styles.set("filter", "saturate(" + CssValueParser::trimNumber(amount) + ")");
    return node;
  }
  if (kind == "matrix") {
    auto node = effectChildOrDiv(std::move(child));
    // The matrix entries are not read; this kind gives full grayscale.
    node->styles.set("filter", "grayscale(1)");
    return node;
  }
  auto colour =
      filter ? CssValueParser::color(ElementRead::read(*filter, std::string("color"))) : std::nullopt;
  if (!colour) return effectChildOrDiv(std::move(child));
  // A colour can only have come from the filter, so the filter is not null from here on.
  std::string blend = effectBlendMode(ElementRead::rawAt(*filter, std::string("blendMode")));
  // Normal blending stays within the child's area. Other modes use a fixed overlay that is not
  // sized to the child, inside a wrapper with display contents, which makes no box of its own and
  // so leaves the child's layout as if the wrapper were absent.
  if (blend == "normal") return effectOverlay(std::move(child), *colour, blend);
  StyleMap overlayStyles;
  overlayStyles.set("position", "fixed");
  overlayStyles.set("inset", "0");
  overlayStyles.set("background", *colour);
  overlayStyles.set("mix-blend-mode", blend);
  overlayStyles.set("pointer-events", "none");
  StyleMap wrapperStyles;
  wrapperStyles.set("display", "contents");
  auto wrapper = makeNode("div", std::move(wrapperStyles));
  if (child) wrapper->children.push_back(std::move(child));
  wrapper->children.push_back(makeNode("div", std::move(overlayStyles)));
  return wrapper;
}

WebNodePtr BackdropFilterWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  double sigmaX = effectNum(element, "sigmaX").value_or(0);
  double sigmaY = effectNum(element, "sigmaY").value_or(0);
  // CSS blur takes one radius, so unequal sigmas are averaged: 4 and 8 give 6.
  double radius = sigmaX == sigmaY ? sigmaX : (sigmaX + sigmaY) / 2;
  std::string filters = "blur(" + CssValueParser::trimNumber(radius) + "px)";
  // A saturation of 1 changes nothing and is left out.
  if (auto saturate = effectNum(element, "saturate"); saturate && *saturate != 1) {
    filters += " saturate(" + CssValueParser::trimNumber(*saturate) + ")";
  }
  StyleMap styles;
  styles.set("backdrop-filter", filters);
  styles.set("-webkit-backdrop-filter", filters);
  return effectDivAround(std::move(styles), std::move(child));
}

// Returns a message when the two sigmas differ, and nothing when they agree. A missing sigma
// counts as 0, so a sigmaX of 5 alone is reported, while leaving out both is not.
std::optional<std::string> ImageFilteredWebBuilder::axisProblem(const language::TovikElement& element) {
  double sigmaX = effectNum(element, "sigmaX").value_or(0);
  double sigmaY = effectNum(element, "sigmaY").value_or(0);
  if (sigmaX == sigmaY) return std::nullopt;
  return "ImageFiltered: sigmaX " + shortestNumberText(sigmaX) + " and sigmaY " + shortestNumberText(sigmaY) +
         " differ \u2014 CSS blur() takes one radius, sigmaX is used";
}

WebNodePtr ImageFilteredWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // Only a value that reads as "false" disables the effect; an absent parameter leaves it on.
  bool enabled = ElementRead::strAt(element, std::string("enabled")) != std::optional<std::string>("false");
  double sigma = effectNum(element, "sigmaX").value_or(0);
  // The number above is the starting radius; the raw value is read again to learn whether an
  // expression or variable stands behind it.
  TovikValue raw = ElementRead::rawAt(element, std::string("sigmaX"));
  auto expression = raw.objectAs<language::TovikExpressionContext>();
  auto variable = raw.objectAs<language::TovikSubscribeVariable>();
  bool live = expression || variable;
  StyleMap styles;
  // A live sigma gets its filter even at 0, so the property is there before the first change; a
  // fixed 0 gets none.
  if (enabled && (sigma > 0 || live))
    styles.set("filter", "blur(" + CssValueParser::trimNumber(sigma) + "px)");
  auto node = effectDivAround(std::move(styles), std::move(child));
  // The binding sits on the wrapper that holds the starting filter and targets the same property,
  // with "{}" marking the value's place in the blur function.
  if (enabled && live) {
    Binding binding;
    binding.target = BindTarget::style;
    binding.name = "filter";
    binding.expression = expression;
    binding.variable = variable;
    binding.coerce = "px";
    binding.templateText = "blur({})";
    node->bindings.push_back(std::move(binding));
  }
  return node;
}

// Picks one of three routes by blend mode: a mask on the child, a gradient clipped to the glyphs
// of a text span, or a blended overlay. Without a usable gradient the child is returned as it
// came.
WebNodePtr ShaderMaskWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto gradientObject = ElementRead::objAt(element, "gradient");
  auto gradient = CssValueParser::gradient(gradientObject.get());
  if (!gradient) return effectChildOrDiv(std::move(child));
  std::string mode = ElementRead::strAt(element, std::string("blendMode")).value_or("modulate");
  if (mode == "dstIn" || mode == "dstOut") {
    // dstIn keeps the child where the gradient is opaque. dstOut needs the reverse, so a fully
    // opaque layer is put first and the two are combined by exclusion: a gradient alpha of 0.3
    // leaves 1 - 0.3 = 0.7 of the child.
    std::string mask = mode == "dstOut" ? "linear-gradient(#000, #000), " + *gradient : *gradient;
    auto node = effectChildOrDiv(std::move(child));
    node->styles.set("-webkit-mask-image", mask);
    node->styles.set("mask-image", mask);
    if (mode == "dstOut") {
      node->styles.set("-webkit-mask-composite", "xor");
      node->styles.set("mask-composite", "exclude");
    }
    return node;
  }
  // The text colour must be transparent for the clipped background to show through the glyphs. For
  // a child that is not a span these modes go on to the overlay, where they are not in the blend
  // table and become "normal".
  if ((mode == "srcIn" || mode == "srcATop") && child && child->tag == "span") {
    child->styles.set("background", *gradient);
    child->styles.set("-webkit-background-clip", "text");
    child->styles.set("background-clip", "text");
    child->styles.set("color", "transparent");
    return child;
  }
  return effectOverlay(std::move(child), *gradient, effectBlendMode(TovikValue(mode)));
}

// Joins the functions in a fixed order: translate, perspective, rotations, scale, flip. CSS
// applies the rightmost to the content first, so translateX 10 with scale 2 gives "translate(10px,
// 0px) scale(2)" and moves the content by 10px, not 20px. Changing the order changes the picture.
std::optional<std::string> TransformWebBuilder::cssTransform(const language::TovikElement& element) {
  std::vector<std::string> parts;
  auto translateX = effectNum(element, "translateX");
  auto translateY = effectNum(element, "translateY");
  // Any translateZ, even 0, selects the 3D form; missing x and y parts become 0.
  if (auto translateZ = effectNum(element, "translateZ")) {
    parts.push_back("translate3d(" + CssValueParser::px(translateX.value_or(0)) + ", " +
                    CssValueParser::px(translateY.value_or(0)) + ", " + CssValueParser::px(translateZ) + ")");
  } else if (translateX || translateY) {
    parts.push_back("translate(" + CssValueParser::px(translateX.value_or(0)) + ", " +
                    CssValueParser::px(translateY.value_or(0)) + ")");
  }
  if (auto perspective = effectNum(element, "perspective"); perspective && *perspective > 0) {
    parts.push_back("perspective(" + CssValueParser::px(perspective) + ")");
  }
  // The parameter names double as the CSS function names, and the angles are in radians.
  for (const char* name : {"rotateX", "rotateY", "rotate"}) {
    if (auto angle = effectNum(element, name)) {
      parts.push_back(std::string(name) + "(" + CssValueParser::trimNumber(*angle) + "rad)");
    }
  }
  auto scaleX = effectNum(element, "scaleX");
  auto scaleY = effectNum(element, "scaleY");
  // A uniform scale wins over the per-axis values. A missing axis counts as 1, since 0 would
  // collapse the content.
  if (auto scale = effectNum(element, "scale")) {
    parts.push_back("scale(" + CssValueParser::trimNumber(*scale) + ")");
  } else if (scaleX || scaleY) {
    parts.push_back("scale(" + CssValueParser::trimNumber(scaleX.value_or(1)) + ", " +
                    CssValueParser::trimNumber(scaleY.value_or(1)) + ")");
  }
  auto isTrue = [&](const char* name) {
    TovikValue value = ElementRead::read(element, std::string(name));
    return value.isBool() && value.asBool();
  };
  bool flipX = isTrue("flipX");
  bool flipY = isTrue("flipY");
  // A flip is a scale of its own that multiplies with the one before: scale 2 with flipX gives
  // "scale(2) scale(-1, 1)".
  if (flipX || flipY) {
    parts.push_back(std::string("scale(") + (flipX ? "-1" : "1") + ", " + (flipY ? "-1" : "1") + ")");
  }
  if (parts.empty()) return std::nullopt;
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : " ") + part;
  return out;
}

// Returns nothing for a centred alignment without offset, because 50% 50% is already the CSS
// default. A horizontal "flex-start" with a centred vertical and an x of 10 gives "calc(0% + 10px)
// 50%".
std::optional<std::string> TransformWebBuilder::cssTransformOrigin(const language::TovikElement& element) {
  FlexAlignment alignment =
      CssValueParser::flexAlignment(ElementRead::rawAt(element, std::string("alignment")));
  double ox = 0;
  double oy = 0;
  if (auto origin = ElementRead::objAt(element, "origin")) {
    ox = ElementRead::numAt(*origin, std::string("x")).value_or(0);
    oy = ElementRead::numAt(*origin, std::string("y")).value_or(0);
  }
  if (alignment.horizontal == "center" && alignment.vertical == "center" && ox == 0 && oy == 0) {
    return std::nullopt;
  }
  return transformOriginPart(alignment.horizontal, ox) + " " + transformOriginPart(alignment.vertical, oy);
}

WebNodePtr TransformWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  auto transform = cssTransform(element);
  auto origin = transform ? cssTransformOrigin(element) : std::nullopt;
  TovikValue backface = ElementRead::read(element, std::string("backface"));
  // Only an explicit boolean false hides the back; a missing value keeps it visible.
  bool backHidden = backface.isBool() && !backface.asBool();
  bool depthBelow = transformHasDepthBelow(element);
  std::optional<std::string> movedPerspective;
  auto perspective = effectNum(element, "perspective");
  // The perspective function acts on its own element, while the perspective property gives depth
  // to the children, so it is moved when a descendant has depth. "translate(10px, 0px)
  // perspective(800px) scale(2)" becomes "translate(10px, 0px) scale(2)" plus a perspective of
  // 800px.
  if (transform && perspective && *perspective > 0 && depthBelow) {
    // This text must be formed exactly as in cssTransform, or the search below finds nothing to
    // remove.
    std::string function = "perspective(" + CssValueParser::px(perspective) + ")";
    if (auto at = transform->find(function); at != std::string::npos) transform->erase(at, function.size());
    std::string trimmed(base::trim(*transform));
    // Removing a middle function leaves two blanks side by side.
    for (auto at = trimmed.find("  "); at != std::string::npos; at = trimmed.find("  ")) trimmed.erase(at, 1);
    // If perspective was the only function, no transform is left to write.
    transform = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    movedPerspective = CssValueParser::px(perspective);
  }
  StyleMap styles;
  styles.set("display", "grid");
  // One track with a zero minimum fills the div and still lets the child become smaller than its
  // content.
  styles.set("grid-template-rows", "minmax(0, 1fr)");
  styles.set("grid-template-columns", "minmax(0, 1fr)");
  if (transform) styles.set("transform", *transform);
  if (origin) styles.set("transform-origin", *origin);
  if (movedPerspective) styles.set("perspective", *movedPerspective);
  if (!backHidden) {
    // Without preserve-3d the browser flattens the descendants into this div's plane and their
    // depth is lost.
    if (isThreeDTransform(transform) || depthBelow) styles.set("transform-style", "preserve-3d");
  } else {
    // Flattening makes the subtree turn as one plane, so the children vanish together with the div
    // when its back faces the viewer.
    styles.set("transform-style", "flat");
    styles.set("backface-visibility", "hidden");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

}  // namespace tovik::web
