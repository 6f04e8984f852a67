/*
 * Collects the box's CSS in one StyleMap and hands it, with the child and the decoration object,
 * to decoratedWrapper. The steps run in a fixed order because several write the same properties:
 * the web maximum width comes last since it sets width and margin again. A parameter that gives no
 * usable value leaves its property unset.
 */
#include "web/builders/container_builder.h"

#include "language/elements/tovik_object_element.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

const language::TovikElement* objectParam(const language::TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

std::optional<double> numberOf(const language::TovikValue& value) {
  if (value.isNumber()) return value.asDouble();
  if (value.isText()) return parseNumberText(value.asText());
  return std::nullopt;
}

// Text goes to sizeLength unresolved; other values are resolved first, so 120 becomes "120px", and
// a resolved text "120" does too because numberOf parses it.
std::optional<std::string> sideLength(const language::TovikElement& element, const char* name) {
  language::TovikValue raw = ElementRead::rawAt(element, std::string(name));
  if (raw.isText()) return CssValueParser::sizeLength(raw);
  auto number = numberOf(buildTimeValue(raw));
  if (!number) return std::nullopt;
  return CssValueParser::trimNumber(*number) + "px";
}

}  // namespace

WebNodePtr ContainerWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  StyleMap styles;
  for (const char* side : {"width", "height"}) {
    if (auto length = sideLength(element, side)) styles.set(side, *length);
  }
  if (auto padding = CssValueParser::edgeInsets(objectParam(element, "padding"))) styles.set("padding", *padding);
  if (auto margin = CssValueParser::edgeInsets(objectParam(element, "margin"))) styles.set("margin", *margin);

  // The plain colour is read only when there is no decoration object.
  const auto* decoration = objectParam(element, "decoration");
  if (decoration) {
    for (const auto& [property, value] : CssValueParser::decoration(decoration)) styles.set(property, value);
  } else if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("color")))) {
    styles.set("background", *colour);
  }

  if (auto clip = ElementRead::strAt(element, std::string("clipBehavior")); clip && *clip != "none") {
    styles.set("overflow", "hidden");
  }
  // The parameter's presence alone makes the box a flex container; justify-content is added only
  // for a keyword that maps to one.
  if (ElementRead::hasAt(element, "alignment")) {
    styles.set("display", "flex");
    auto alignment = ElementRead::strAt(element, std::string("alignment"));
    if (auto justify = alignment ? CssValueParser::justifyContent(*alignment) : std::nullopt) {
      styles.set("justify-content", *justify);
    }
    styles.set("align-items", "center");
  }
  for (const auto& [property, value] : CssValueParser::constraints(objectParam(element, "constraints"))) {
    styles.set(property, value);
  }
  if (const auto* web = objectParam(element, "web")) {
    if (auto maxWidth = numberOf(ElementRead::read(*web, std::string("maxWidth")))) {
      // A centred column of at most that width.
      styles.set("max-width", CssValueParser::px(*maxWidth));
      // With a maxWidth of 600, a 1000px parent leaves 200px on each side, while a 400px parent is
      // filled.
      styles.set("width", "100%");
      styles.set("margin", "0 auto");
    }
  }
  return decoratedWrapper(std::move(styles), std::move(child), decoration);
}

}  // namespace tovik::web
