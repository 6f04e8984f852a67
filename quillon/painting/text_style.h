#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/shared_optional.h"
#include "quillon/painting/paint.h"

namespace quillon {

enum class FontStyle { normal, italic };
enum class TextAlign { left, right, center, justify, start, end };
enum class TextDecorationStyle { solid, doubleLine, dotted, dashed, wavy };
enum class TextBaseline { alphabetic, ideographic };
enum class TextOverflow { clip, fade, ellipsis, visible };

// Weights 100 to 900.
struct FontWeight {
  int value = 400;
  static constexpr FontWeight normal() { return {400}; }
  static constexpr FontWeight bold() { return {700}; }
  bool operator==(const FontWeight&) const = default;
};

struct TextDecoration {
  bool underline = false;
  bool overline = false;
  bool lineThrough = false;
  static constexpr TextDecoration none() { return {}; }
  bool isNone() const { return !underline && !overline && !lineThrough; }
  bool operator==(const TextDecoration&) const = default;
};

struct FontVariation {
  std::string axis;  // four letters, such as "wght"
  double value = 0;
  bool operator==(const FontVariation&) const = default;
};

struct FontFeature {
  std::string tag;  // four letters, such as "liga"
  int value = 1;
  bool operator==(const FontFeature&) const = default;
};

// A text style; unset fields take the value of the enclosing style.
struct TextStyle {
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  std::optional<std::string> fontFamily;
  std::vector<std::string> fontFamilyFallback;
  std::optional<double> fontSize;
  std::optional<FontWeight> fontWeight;
  std::optional<FontStyle> fontStyle;
  std::optional<double> letterSpacing;
  std::optional<double> wordSpacing;
  std::optional<double> height;  // line height as a multiple of the font size
  std::optional<TextDecoration> decoration;
  std::optional<Color> decorationColor;
  std::optional<TextDecorationStyle> decorationStyle;
  std::optional<double> decorationThickness;
  std::vector<FontVariation> fontVariations;
  std::vector<FontFeature> fontFeatures;
  // When set, draws the glyphs with this paint instead of `color`. Shared: a paint is large and
  // rarely set, and styles are kept with every text.
  SharedOptional<Paint> foreground;
  std::optional<TextBaseline> textBaseline;

  // This style with every field that `other` sets replaced by `other`'s.
  TextStyle merge(const TextStyle& other) const;
  bool operator==(const TextStyle&) const = default;
};

// A run of text with a style, and nested runs that inherit it.
struct TextSpan {
  std::string text;
  TextStyle style;
  std::vector<TextSpan> children;

  std::string toPlainText() const;
  bool operator==(const TextSpan&) const = default;
};

inline constexpr const char* kDefaultFontFamily = "DejaVu Sans";
inline constexpr double kDefaultFontSize = 14;

}  // namespace quillon
