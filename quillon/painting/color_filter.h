#pragma once

#include <array>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/painting/blend_mode.h"

namespace quillon {

enum class ColorFilterKind { mode, matrix, linearToSrgbGamma, srgbToLinearGamma, saturation };

struct ColorFilter {
  ColorFilterKind kind = ColorFilterKind::mode;
  Color color;
  BlendMode blendMode = BlendMode::src;
  std::vector<double> matrix;  // 20 values, row by row; other sizes leave colours unchanged
  double saturation = 1;

  static ColorFilter mode(Color c, BlendMode m) { return {ColorFilterKind::mode, c, m, {}, 1}; }
  static ColorFilter colorMatrix(std::vector<double> m) {
    return {ColorFilterKind::matrix, {}, BlendMode::src, std::move(m), 1};
  }
  static ColorFilter linearToSrgbGamma() { return {ColorFilterKind::linearToSrgbGamma, {}, BlendMode::src, {}, 1}; }
  static ColorFilter srgbToLinearGamma() { return {ColorFilterKind::srgbToLinearGamma, {}, BlendMode::src, {}, 1}; }
  // 1 leaves colours as they are, 0 gives grey.
  static ColorFilter saturate(double factor) { return {ColorFilterKind::saturation, {}, BlendMode::src, {}, factor}; }

  // Applies the filter to one unpremultiplied colour.
  Color apply(Color c) const;
  bool operator==(const ColorFilter&) const = default;
};

}  // namespace quillon
