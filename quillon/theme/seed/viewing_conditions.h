#pragma once

#include "quillon/theme/seed/color_science.h"

namespace quillon::seed {

// The surroundings a colour is seen in, as the perceptual model needs them.
struct ViewingConditions {
  double n = 0;
  double aw = 0;
  double nbb = 0;
  double ncb = 0;
  double c = 0;
  double nc = 0;
  Vec3 rgbD{};
  double fl = 0;
  double fLRoot = 0;
  double z = 0;

  static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                double surround, bool discountingIlluminant);
  // sRGB white, a mid-grey background, an average surround: the conditions every seed colour uses.
  static const ViewingConditions& standard();
};

}  // namespace quillon::seed
