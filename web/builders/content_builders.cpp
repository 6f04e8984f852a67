/*
 * Builds the span for a text element: alignment and the style object first, then the text source,
 * then overflow handling. The order matters because later steps write properties that earlier ones
 * may have set: the style's textAlign follows the element's own, and the single-line nowrap
 * follows the pre-line of a text with line breaks. A live text ends up as a binding on the node, a
 * fixed one as plain node text.
 */
#include "web/builders/content_builders.h"

#include <cmath>

#include "base/text/whitespace.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// A number in px; a non-blank text as written.
std::optional<std::string> lengthOrText(const TovikValue& value, const char* unit) {
  if (value.isNumber()) return CssValueParser::trimNumber(value.asDouble()) + unit;
  if (value.isText() && !base::trim(value.asText()).empty()) return value.asText();
  return std::nullopt;
}

// None becomes an empty text here instead of going through tovikTextForm.
std::string textOf(const TovikValue& value) { return value.isNone() ? "" : language::tovikTextForm(value); }

}  // namespace

// Turns "w600" into "600" by dropping the leading letter; a weight that matches no case passes
// through unchanged.
std::optional<std::string> TextWebBuilder::fontWeight_(const std::optional<std::string>& weight) {
  if (!weight) return std::nullopt;
  if (*weight == "bold") return "700";
  if (*weight == "normal") return "400";
  if (weight->starts_with("w")) return weight->substr(1);
  return weight;
}

// Writes a property only when the style gives a usable value, so inherited page styles still apply
// to the rest.
void TextWebBuilder::applyStyle_(const language::TovikElement& style, StyleMap& styles) {
  auto read = [&](const char* name) { return ElementRead::read(style, std::string(name)); };
  auto text = [&](const char* name) { return ElementRead::strAt(style, std::string(name)); };

  if (auto size = lengthOrText(read("fontSize"), "px")) styles.set("font-size", *size);
  auto colour = CssValueParser::color(read("color"));
  if (colour) styles.set("color", *colour);
  TovikValue stroke = read("strokeWidth");
  if (stroke.isNumber() && stroke.asDouble() > 0) {
    styles.set("-webkit-text-stroke-width", CssValueParser::px(stroke.asDouble()));
    auto strokeColour = CssValueParser::color(read("strokeColor"));
    // The outline colour falls back to the text colour, then to currentColor, which follows
    // whatever colour the span inherits.
    styles.set("-webkit-text-stroke-color", strokeColour.value_or(colour.value_or("currentColor")));
  }
  if (auto weight = fontWeight_(text("fontWeight"))) styles.set("font-weight", *weight);
  if (auto align = text("textAlign")) styles.set("text-align", *align);
  if (auto family = text("fontFamily")) {
    std::string families = cssFamilyName(*family);
    TovikValue fallback = ElementRead::rawAt(style, std::string("fontFamilyFallback"));
    if (const auto* list = fallback.objectPtr<language::TovikObjectElement>()) {
      // Fallback names keep their list order and entries without a text are skipped; the generic
      // sans-serif closes the list, as the browser takes the first family it can use.
      for (std::size_t i = 0; i < list->positional.size(); ++i) {
        if (auto name = ElementRead::strAt(*list, static_cast<std::int64_t>(i))) {
          families += ", " + cssFamilyName(*name);
        }
      }
    }
    styles.set("font-family", families + ", sans-serif");
  }
  // The empty unit keeps a number bare: a height of 1.5 becomes line-height 1.5, a multiple of the
  // font size and not a length.
  if (auto lineHeight = lengthOrText(read("height"), "")) styles.set("line-height", *lineHeight);
  if (auto spacing = lengthOrText(read("letterSpacing"), "px")) styles.set("letter-spacing", *spacing);
  // An absent optional equals neither text, so the dereference below is reached only with a value.
  if (auto transform = text("textTransform"); transform == "uppercase" || transform == "lowercase") {
    styles.set("text-transform", *transform);
  }
  if (text("fontStyle") == std::optional<std::string>("italic")) styles.set("font-style", "italic");
  if (auto decoration = text("decoration")) {
    if (*decoration == "underline") styles.set("text-decoration", "underline");
    if (*decoration == "lineThrough") styles.set("text-decoration", "line-through");
    if (*decoration == "overline") styles.set("text-decoration", "overline");
  }
}

WebNodePtr TextWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  auto node = makeNode("span");
  StyleMap& styles = node->styles;
  if (auto align = ElementRead::strAt(element, std::string("textAlign"))) styles.set("text-align", *align);
  if (auto style = ElementRead::objAt(element, "style")) applyStyle_(*style, styles);

  TovikValue raw = ElementRead::rawAt(element, std::int64_t{0});
  auto expression = raw.objectAs<language::TovikExpressionContext>();
  // A reactive expression leaves the node's text unset and supplies it through the binding alone.
  // One that is not reactive falls through to the last branch and is resolved once.
  if (expression && expression->isReactive()) {
    Binding binding;
    binding.target = BindTarget::text;
    binding.expression = expression;
    node->bindings.push_back(std::move(binding));
  } else if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    // The current value is written as well as bound, so the span has text before the first change.
    node->text = textOf(variable->value());
    Binding binding;
    binding.target = BindTarget::text;
    binding.variable = variable;
    node->bindings.push_back(std::move(binding));
  } else {
    node->text = textOf(buildTimeValue(raw));
    // HTML folds line breaks into blanks; pre-line keeps the breaks while still folding runs of
    // blanks.
    if (node->text->find('\n') != std::string::npos) styles.set("white-space", "pre-line");
  }

  auto overflow = ElementRead::strAt(element, std::string("overflow"));
  if (overflow == "ellipsis" || overflow == "clip") {
    // Without maxLines the text is cut to one line.
    double count = ElementRead::numAt(element, std::string("maxLines")).value_or(1);
    const std::int64_t lines = clampedWholeNumber(count, 1, std::int64_t{1} << 30);
    styles.set("overflow", "hidden");
    if (overflow == "ellipsis") styles.set("text-overflow", "ellipsis");
    // Clamping to several lines works only with this display, the orientation and the hidden
    // overflow together.
    if (lines > 1) {
      styles.set("display", "-webkit-box");
      styles.set("-webkit-line-clamp", std::to_string(lines));
      styles.set("-webkit-box-orient", "vertical");
    } else {
      // text-overflow has no effect on an inline span, so the one-line case needs a block that
      // does not wrap.
      styles.set("display", "block");
      styles.set("white-space", "nowrap");
    }
  }
  return node;
}

}  // namespace tovik::web
