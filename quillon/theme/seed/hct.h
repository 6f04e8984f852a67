#pragma once

#include <cstdint>

namespace quillon::seed {

// A colour by hue and chroma of the perceptual model and tone (L*); always an sRGB colour.
class Hct {
 public:
  static Hct fromArgb(std::uint32_t argb);
  // The sRGB colour nearest to the request; chroma is reduced when sRGB has no such colour.
  static Hct from(double hue, double chroma, double tone);

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  std::uint32_t toArgb() const { return argb_; }

 private:
  double hue_ = 0;
  double chroma_ = 0;
  double tone_ = 0;
  std::uint32_t argb_ = 0xFF000000u;
};

}  // namespace quillon::seed
