/*
 * Turns doubles into text for generated output, or into bounded integers, and settles NaN and
 * minus zero separately for the different forms.
 */
#include "web/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "language/values/tovik_value.h"

namespace tovik::web {

std::string shortestNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  // Beyond 2^53 every double is whole, but only the browser's form stays readable there.
  if (std::isfinite(value) && value == std::round(value) && std::fabs(value) < 9007199254740992.0) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return language::jsNumberToString(value);
}

std::string fourDecimalNumberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  // -0.00001 prints as "-0.0000" and is cut to "-0.", then "-0", hence the last test. The zeros of
  // 100 survive because the point stops the loop.
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string pointZeroNumberText(double value) { return language::tovikRealToText(value); }

std::int64_t clampedWholeNumber(double value, std::int64_t least, std::int64_t most) {
  if (std::isnan(value)) return least;
  const double whole = std::trunc(value);
  // Both limits are compared as doubles before the cast, which also catches the infinities.
  if (whole <= static_cast<double>(least)) return least;
  if (whole >= static_cast<double>(most)) return most;
  return static_cast<std::int64_t>(whole);
}

}  // namespace tovik::web
