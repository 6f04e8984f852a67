#pragma once

#include "quillon/foundation/color.h"
#include "quillon/views/media_query.h"

namespace quillon {

enum class ContrastLevel { normal, high };
enum class InterfaceElevation { base, elevated };

// A colour that depends on the brightness, the contrast level and the interface elevation in
// effect where it is used.
struct CupertinoDynamicColor {
  Color color;  // light, normal contrast, base elevation
  Color darkColor;
  Color highContrastColor;
  Color darkHighContrastColor;
  Color elevatedColor;
  Color darkElevatedColor;
  Color highContrastElevatedColor;
  Color darkHighContrastElevatedColor;

  // The same colour in every setting.
  static constexpr CupertinoDynamicColor plain(Color c) { return {c, c, c, c, c, c, c, c}; }
  // A light and a dark colour, each also used for high contrast and elevation.
  static constexpr CupertinoDynamicColor withBrightness(Color light, Color dark) {
    return {light, dark, light, dark, light, dark, light, dark};
  }
  static constexpr CupertinoDynamicColor withBrightnessAndContrast(Color light, Color dark, Color highContrast,
                                                                   Color darkHighContrast) {
    return {light, dark, highContrast, darkHighContrast, light, dark, highContrast, darkHighContrast};
  }
  Color resolve(Brightness brightness, ContrastLevel contrast = ContrastLevel::normal,
                InterfaceElevation elevation = InterfaceElevation::base) const;
  bool operator==(const CupertinoDynamicColor&) const = default;
};

namespace cupertino_colors {
inline constexpr CupertinoDynamicColor systemBlue = CupertinoDynamicColor::withBrightnessAndContrast(
    Color(0xFF007AFF), Color(0xFF0A84FF), Color(0xFF0040DD), Color(0xFF409CFF));
inline constexpr CupertinoDynamicColor systemBackground =
    CupertinoDynamicColor{Color(0xFFFFFFFF), Color(0xFF000000), Color(0xFFFFFFFF), Color(0xFF000000),
                          Color(0xFFFFFFFF), Color(0xFF1C1C1E), Color(0xFFFFFFFF), Color(0xFF242426)};
inline constexpr CupertinoDynamicColor label = CupertinoDynamicColor::withBrightness(Color(0xFF000000), Color(0xFFFFFFFF));
inline constexpr CupertinoDynamicColor barBackground =
    CupertinoDynamicColor::withBrightness(Color(0xF0F9F9F9), Color(0xF01D1D1D));
inline constexpr CupertinoDynamicColor inactiveGray =
    CupertinoDynamicColor::withBrightness(Color(0xFF999999), Color(0xFF757575));
}  // namespace cupertino_colors

}  // namespace quillon
