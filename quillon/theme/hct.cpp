/*
 * Converts colours to hue, chroma and tone and back by passing the packed colour value or the
 * three fields to the seed code.
 */
#include "quillon/theme/hct.h"

#include "quillon/theme/seed/color_science.h"
#include "quillon/theme/seed/hct.h"

namespace quillon {

double toneOf(Color color) { return seed::lstarFromArgb(color.value); }

Hct Hct::fromColor(Color color) {
  const seed::Hct hct = seed::Hct::fromArgb(color.value);
  return Hct{hct.hue(), hct.chroma(), hct.tone()};
}

Color Hct::toColor() const { return Color(seed::Hct::from(hue, chroma, tone).toArgb()); }

}  // namespace quillon
