/*
 * Overlays one text style on another and flattens a span tree to its text.
 */
#include "quillon/painting/text_style.h"

namespace quillon {

TextStyle TextStyle::merge(const TextStyle& o) const {
  TextStyle r = *this;
  // Copies a value only when it is set, so an unset field in `o` leaves this style's value in
  // place.
  auto take = [](auto& field, const auto& value) {
    if (value) field = value;
  };
  take(r.color, o.color);
  take(r.backgroundColor, o.backgroundColor);
  take(r.fontFamily, o.fontFamily);
  // A list has no unset state, so an empty one counts as unset: `o` can replace the whole list but
  // cannot clear it or add to it.
  if (!o.fontFamilyFallback.empty()) r.fontFamilyFallback = o.fontFamilyFallback;
  take(r.fontSize, o.fontSize);
  take(r.fontWeight, o.fontWeight);
  take(r.fontStyle, o.fontStyle);
  take(r.letterSpacing, o.letterSpacing);
  take(r.wordSpacing, o.wordSpacing);
  take(r.height, o.height);
  take(r.decoration, o.decoration);
  take(r.decorationColor, o.decorationColor);
  take(r.decorationStyle, o.decorationStyle);
  take(r.decorationThickness, o.decorationThickness);
  if (!o.fontVariations.empty()) r.fontVariations = o.fontVariations;
  if (!o.fontFeatures.empty()) r.fontFeatures = o.fontFeatures;
  take(r.foreground, o.foreground);
  take(r.textBaseline, o.textBaseline);
  return r;
}

std::string TextSpan::toPlainText() const {
  // Own text comes first, then the children in order, depth first.
  std::string out = text;
  for (const TextSpan& child : children) out += child.toPlainText();
  return out;
}

}  // namespace quillon
