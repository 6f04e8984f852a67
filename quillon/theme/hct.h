#pragma once

#include "quillon/foundation/color.h"

namespace quillon {

// A colour as hue (degrees), chroma and tone (perceived lightness, 0 black to 100 white) in the
// CAM16 appearance model under standard viewing conditions. Turning one back into a colour keeps
// hue and tone and gives up chroma until the colour fits in sRGB.
struct Hct {
  double hue = 0;
  double chroma = 0;
  double tone = 0;

  static Hct fromColor(Color color);
  Color toColor() const;
  bool operator==(const Hct&) const = default;
};

// The tone (L*) of a colour.
double toneOf(Color color);

}  // namespace quillon
