#pragma once

#include "quillon/painting/text_style.h"

namespace quillon {

// The fifteen styles of the type scale.
struct TextTheme {
  TextStyle displayLarge, displayMedium, displaySmall;
  TextStyle headlineLarge, headlineMedium, headlineSmall;
  TextStyle titleLarge, titleMedium, titleSmall;
  TextStyle bodyLarge, bodyMedium, bodySmall;
  TextStyle labelLarge, labelMedium, labelSmall;

  // Sizes, weights, spacing and line heights of the material type scale, without colours.
  static TextTheme materialTypeScale();
  // Every style with `style`'s fields laid over it.
  TextTheme apply(const TextStyle& style) const;
  // Every style of this theme with what `other`'s styles set laid over it.
  TextTheme merge(const TextTheme& other) const;
  bool operator==(const TextTheme&) const = default;
};

}  // namespace quillon
