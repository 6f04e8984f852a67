/*
 * Fills the unset properties of one button style from another, leaving both inputs unchanged.
 */
#include "quillon/theme/button_style.h"

namespace quillon {

ButtonStyle ButtonStyle::merge(const ButtonStyle& fallback) const {
  ButtonStyle result = *this;
  auto take = [](auto& mine, const auto& theirs) {
    // Looks only at whether a property is set: one that is set but yields nothing for some state
    // still keeps the fallback's out.
    if (!mine) mine = theirs;
  };
  // A property added to ButtonStyle needs its line here, or merging drops the fallback's value.
  take(result.foregroundColor, fallback.foregroundColor);
  take(result.backgroundColor, fallback.backgroundColor);
  take(result.iconColor, fallback.iconColor);
  take(result.overlayColor, fallback.overlayColor);
  take(result.shadowColor, fallback.shadowColor);
  take(result.surfaceTintColor, fallback.surfaceTintColor);
  take(result.iconSize, fallback.iconSize);
  take(result.elevation, fallback.elevation);
  take(result.textStyle, fallback.textStyle);
  take(result.padding, fallback.padding);
  take(result.shape, fallback.shape);
  take(result.side, fallback.side);
  take(result.minimumSize, fallback.minimumSize);
  take(result.maximumSize, fallback.maximumSize);
  take(result.fixedSize, fallback.fixedSize);
  return result;
}

}  // namespace quillon
