#pragma once

#include <cstdint>
#include <vector>

#include "base/json/json_fwd.h"
#include "project/design/tovik_colors.h"

namespace quillon {
class Element;
using BuildContext = Element;
struct ThemeData;
}  // namespace quillon

namespace tovik::project {

enum class TovikBrightness { dark, light };

struct TovikShadow {
  double offsetX = 0;
  double offsetY = 0;
  double blurRadius = 0;
  double spreadRadius = 0;
  uint32_t color = 0;
  bool operator==(const TovikShadow&) const = default;
};

struct TovikShadows {
  std::vector<TovikShadow> lift;
  std::vector<TovikShadow> pop;
  std::vector<TovikShadow> drawer;
  bool operator==(const TovikShadows&) const = default;
};

// A linear gradient between two corners of the filled box, clamped at its ends. Alignments
// run from −1 (left, top) to 1 (right, bottom).
struct TovikLinearGradient {
  double beginX = -1;
  double beginY = -1;
  double endX = 1;
  double endY = 1;
  std::vector<uint32_t> colors;
  bool operator==(const TovikLinearGradient&) const = default;
};

struct TovikGradients {
  TovikLinearGradient primary;
  bool operator==(const TovikGradients&) const = default;
};

// The studio's look: brightness, palette, shadows and gradient. It travels with the toolkit's
// theme as an extension; the dark theme is the default.
struct TovikEditorTheme {
  TovikBrightness brightness = TovikBrightness::dark;
  TovikColors colors = TovikColors::dark;
  TovikShadows shadows;
  TovikGradients gradients;

  static const TovikEditorTheme& dark();
  static const TovikEditorTheme& light();

  // The studio theme of the ambient toolkit theme; the dark theme when it carries none.
  static const TovikEditorTheme& of(quillon::BuildContext& context);
  // The studio theme of the ambient toolkit theme, or null.
  static const TovikEditorTheme* maybeOf(quillon::BuildContext& context);
  // A whole toolkit theme in this palette whose only extension is this theme.
  quillon::ThemeData toThemeData() const;

  // No blending: this theme below t = 0.5, the other from 0.5 on. `other` is null when the
  // extension being blended with is not a studio theme, which gives this theme.
  const TovikEditorTheme& lerp(const TovikEditorTheme* other, double t) const;

  // The editor's base theme document of this palette: brightness word, token map under
  // "colors" and the studio's type faces under "typography".
  base::Json toBaseThemeDocument() const;

  bool operator==(const TovikEditorTheme&) const = default;
};

}  // namespace tovik::project
