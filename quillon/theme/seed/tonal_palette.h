#pragma once

#include <cstdint>

namespace quillon::seed {

// The colours of one hue and chroma at every tone.
struct TonalPalette {
  double hue = 0;
  double chroma = 0;

  std::uint32_t tone(double tone) const;
};

}  // namespace quillon::seed
