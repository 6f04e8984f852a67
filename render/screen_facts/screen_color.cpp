/*
 * Blends colours and measures their contrast on channels from 0 to 1, rounding to bytes only when
 * the hex text is written. Blending mixes the stored sRGB values directly; only the contrast goes
 * through linear light.
 */
#include "render/screen_facts/screen_color.h"

#include <algorithm>
#include <cmath>

namespace tovik::render {

namespace screen_color {

// An sRGB channel on the linear-light scale the contrast ratio compares.
double linearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// How light a colour looks: the eye weighs green most and blue least.
double relativeLuminance(const ScreenColor& c) {
  return 0.2126 * linearChannel(c.red) + 0.7152 * linearChannel(c.green) + 0.0722 * linearChannel(c.blue);
}

void appendHexByte(std::string& out, double channel) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Rounds to the nearest byte, so 0.5 becomes 128 and is written as 80; channels outside 0 to 1
  // end at 00 or FF.
  const long value = std::clamp(std::lround(channel * 255.0), 0L, 255L);
  out += kDigits[value >> 4];
  out += kDigits[value & 0xF];
}

}  // namespace screen_color

ScreenColor ScreenColor::of(quillon::Color color) {
  return {color.alpha() / 255.0, color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0};
}

ScreenColor ScreenColor::over(const ScreenColor& below) const {
  if (alpha <= 0) return below;
  // Over an opaque colour the result is opaque as well, so no division is needed.
  if (below.alpha >= 1) {
    return {1.0, alpha * red + (1 - alpha) * below.red, alpha * green + (1 - alpha) * below.green,
            alpha * blue + (1 - alpha) * below.blue};
  }
  // Half-opaque over half-opaque keeps 0.25 of the lower colour, giving an alpha of 0.75 in which
  // the upper colour weighs two thirds. The divisor is above 0 because alpha is.
  const double kept = below.alpha * (1 - alpha);
  const double out = alpha + kept;
  return {out, (red * alpha + below.red * kept) / out, (green * alpha + below.green * kept) / out,
          (blue * alpha + below.blue * kept) / out};
}

std::string ScreenColor::hex() const {
  std::string out = "#";
  if (!isOpaque()) screen_color::appendHexByte(out, alpha);
  screen_color::appendHexByte(out, red);
  screen_color::appendHexByte(out, green);
  screen_color::appendHexByte(out, blue);
  return out;
}

double contrastRatio(const ScreenColor& a, const ScreenColor& b) {
  const double la = screen_color::relativeLuminance(a);
  const double lb = screen_color::relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tovik::render
