#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "quillon/theme/seed/hct.h"
#include "quillon/theme/seed/tonal_palette.h"
#include "render/values/colors/tovik_color_scheme.h"

namespace tovik::render::seed {

// The colour science lives in the toolkit; the scheme here speaks the document's role names.
using quillon::seed::Hct;
using quillon::seed::TonalPalette;

// The colour roles generated from a seed colour: calm palettes around the seed's hue, every
// role at the tone that keeps its standard contrast against the colour it is drawn on.
class TonalSpotScheme {
 public:
  TonalSpotScheme(std::uint32_t seedArgb, TovikBrightness brightness);

  std::uint32_t argb(TovikColorRole role) const;
  double tone(TovikColorRole role) const;
  TovikColorScheme toColorScheme() const;

  enum class Palette { primary, secondary, tertiary, neutral, neutralVariant, error };
  const TonalPalette& palette(Palette which) const { return palettes_[static_cast<int>(which)]; }
  bool isDark() const { return dark_; }

 private:
  double computeTone(TovikColorRole role) const;

  bool dark_;
  std::array<TonalPalette, 6> palettes_;
  mutable std::array<std::optional<double>, kTovikColorRoleCount> tones_{};
};

}  // namespace tovik::render::seed
