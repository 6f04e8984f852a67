/*
 * Fills in the type scale and layers styles over all fifteen slots at once. Both apply and merge
 * go through eachStyle, which copies the theme and hands a callback each slot's index and style.
 * merge uses that index with styleAt to fetch the matching slot of the other theme, so the two
 * pointer tables must keep the same order.
 */
#include "quillon/theme/text_theme.h"

#include <array>

namespace quillon {
namespace {

TextStyle scaleStyle(double size, double lineHeight, int weight, double letterSpacing) {
  TextStyle s;
  s.fontSize = size;
  // Line height is stored as a multiple of the font size: displayLarge's 64 over 57 gives about
  // 1.123. The size must therefore not be zero.
  s.height = lineHeight / size;
  s.fontWeight = FontWeight{weight};
  s.letterSpacing = letterSpacing;
  s.textBaseline = TextBaseline::alphabetic;
  return s;
}

// Works on a copy, so the theme passed in stays unchanged; f's result replaces each slot.
template <typename F>
TextTheme eachStyle(const TextTheme& t, F f) {
  TextTheme out = t;
  std::array<TextStyle*, 15> styles = {&out.displayLarge,  &out.displayMedium,  &out.displaySmall, &out.headlineLarge,
                                       &out.headlineMedium, &out.headlineSmall, &out.titleLarge,   &out.titleMedium,
                                       &out.titleSmall,    &out.bodyLarge,      &out.bodyMedium,   &out.bodySmall,
                                       &out.labelLarge,    &out.labelMedium,    &out.labelSmall};
  for (size_t i = 0; i < styles.size(); ++i) *styles[i] = f(i, *styles[i]);
  return out;
}

// The index must be below 15, as the array access is unchecked. The returned reference points into
// t and is valid only as long as t is.
const TextStyle& styleAt(const TextTheme& t, size_t i) {
  const std::array<const TextStyle*, 15> styles = {&t.displayLarge,  &t.displayMedium,  &t.displaySmall, &t.headlineLarge,
                                                   &t.headlineMedium, &t.headlineSmall, &t.titleLarge,   &t.titleMedium,
                                                   &t.titleSmall,    &t.bodyLarge,      &t.bodyMedium,   &t.bodySmall,
                                                   &t.labelLarge,    &t.labelMedium,    &t.labelSmall};
  return *styles[i];
}

}  // namespace

TextTheme TextTheme::materialTypeScale() {
  TextTheme t;
  t.displayLarge = scaleStyle(57, 64, 400, -0.25);
  t.displayMedium = scaleStyle(45, 52, 400, 0);
  t.displaySmall = scaleStyle(36, 44, 400, 0);
  t.headlineLarge = scaleStyle(32, 40, 400, 0);
  t.headlineMedium = scaleStyle(28, 36, 400, 0);
  t.headlineSmall = scaleStyle(24, 32, 400, 0);
  t.titleLarge = scaleStyle(22, 28, 400, 0);
  t.titleMedium = scaleStyle(16, 24, 500, 0.15);
  t.titleSmall = scaleStyle(14, 20, 500, 0.1);
  t.bodyLarge = scaleStyle(16, 24, 400, 0.5);
  t.bodyMedium = scaleStyle(14, 20, 400, 0.25);
  t.bodySmall = scaleStyle(12, 16, 400, 0.4);
  t.labelLarge = scaleStyle(14, 20, 500, 0.1);
  t.labelMedium = scaleStyle(12, 16, 500, 0.5);
  t.labelSmall = scaleStyle(11, 16, 500, 0.5);
  return t;
}

TextTheme TextTheme::apply(const TextStyle& style) const {
  return eachStyle(*this, [&](size_t, const TextStyle& s) { return s.merge(style); });
}

TextTheme TextTheme::merge(const TextTheme& other) const {
  return eachStyle(*this, [&](size_t i, const TextStyle& s) { return s.merge(styleAt(other, i)); });
}

}  // namespace quillon
