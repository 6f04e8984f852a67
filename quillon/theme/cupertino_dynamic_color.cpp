/*
 * Picks one of eight stored colours by testing elevation first, then contrast, then brightness.
 */
#include "quillon/theme/cupertino_dynamic_color.h"

namespace quillon {

Color CupertinoDynamicColor::resolve(Brightness brightness, ContrastLevel contrast, InterfaceElevation elevation) const {
  const bool dark = brightness == Brightness::dark;
  const bool high = contrast == ContrastLevel::high;
  if (elevation == InterfaceElevation::elevated) {
    if (high) return dark ? darkHighContrastElevatedColor : highContrastElevatedColor;
    return dark ? darkElevatedColor : elevatedColor;
  }
  // Only base elevation gets here; systemBlue in dark, high contrast gives 0xFF409CFF.
  if (high) return dark ? darkHighContrastColor : highContrastColor;
  return dark ? darkColor : color;
}

}  // namespace quillon
