#pragma once

#include "quillon/theme/hct.h"

namespace quillon {

// The colours of one hue and chroma at every tone.
struct TonalPalette {
  double hue = 0;
  double chroma = 0;
  Color tone(double t) const { return Hct{hue, chroma, t}.toColor(); }
  bool operator==(const TonalPalette&) const = default;
};

}  // namespace quillon
