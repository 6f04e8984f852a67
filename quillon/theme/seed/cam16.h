#pragma once

#include <cstdint>

#include "quillon/theme/seed/viewing_conditions.h"

namespace quillon::seed {

// A colour in the CAM16 appearance model: hue in degrees, chroma and lightness J.
struct Cam16 {
  double hue = 0;
  double chroma = 0;
  double j = 0;

  static Cam16 fromArgb(std::uint32_t argb,
                        const ViewingConditions& conditions = ViewingConditions::standard());
};

}  // namespace quillon::seed
