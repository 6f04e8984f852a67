#pragma once

#include <cstdint>

namespace quillon {

// A 32-bit colour: alpha in the top byte, then red, green, blue (not premultiplied).
struct Color {
  uint32_t value = 0;

  constexpr Color() = default;
  constexpr explicit Color(uint32_t argb) : value(argb) {}
  static constexpr Color fromARGB(int a, int r, int g, int b) {
    return Color((uint32_t(a & 0xff) << 24) | (uint32_t(r & 0xff) << 16) | (uint32_t(g & 0xff) << 8) |
                 uint32_t(b & 0xff));
  }
  static Color fromRGBO(int r, int g, int b, double opacity);

  constexpr int alpha() const { return int((value >> 24) & 0xff); }
  constexpr int red() const { return int((value >> 16) & 0xff); }
  constexpr int green() const { return int((value >> 8) & 0xff); }
  constexpr int blue() const { return int(value & 0xff); }
  constexpr double opacity() const { return alpha() / 255.0; }
  constexpr bool isTransparent() const { return alpha() == 0; }

  constexpr Color withAlpha(int a) const { return fromARGB(a, red(), green(), blue()); }
  Color withOpacity(double opacity) const;
  // Relative luminance of the sRGB colour, 0 for black and 1 for white.
  double computeLuminance() const;
  static Color lerp(Color a, Color b, double t);
  // Source-over composition of this colour over `below`.
  Color alphaBlendOver(Color below) const;

  bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color transparent{0x00000000};
inline constexpr Color black{0xFF000000};
inline constexpr Color white{0xFFFFFFFF};
}  // namespace colors

}  // namespace quillon
