#include "render/values/colors/tovik_color_scheme.h"

namespace tovik::render {

namespace {
constexpr std::array<std::string_view, kTovikColorRoleCount> kRoleNames = {
    "primary",
    "onPrimary",
    "primaryContainer",
    "onPrimaryContainer",
    "primaryFixed",
    "primaryFixedDim",
    "onPrimaryFixed",
    "onPrimaryFixedVariant",
    "secondary",
    "onSecondary",
    "secondaryContainer",
    "onSecondaryContainer",
    "secondaryFixed",
    "secondaryFixedDim",
    "onSecondaryFixed",
    "onSecondaryFixedVariant",
    "tertiary",
    "onTertiary",
    "tertiaryContainer",
    "onTertiaryContainer",
    "tertiaryFixed",
    "tertiaryFixedDim",
    "onTertiaryFixed",
    "onTertiaryFixedVariant",
    "error",
    "onError",
    "errorContainer",
    "onErrorContainer",
    "surface",
    "onSurface",
    "surfaceDim",
    "surfaceBright",
    "surfaceContainerLowest",
    "surfaceContainerLow",
    "surfaceContainer",
    "surfaceContainerHigh",
    "surfaceContainerHighest",
    "onSurfaceVariant",
    "outline",
    "outlineVariant",
    "shadow",
    "scrim",
    "inverseSurface",
    "onInverseSurface",
    "inversePrimary",
    "surfaceTint",
};
}  // namespace

std::string_view tovikColorRoleName(TovikColorRole role) { return kRoleNames[static_cast<int>(role)]; }

TovikColorScheme TovikColorScheme::baseline(TovikBrightness brightness) {
  using quillon::Color;
  TovikColorScheme s;
  s.brightness = brightness;
  const bool dark = brightness == TovikBrightness::dark;
  const Color white = quillon::colors::white;
  const Color black = quillon::colors::black;
  s.setRole(TovikColorRole::primary, dark ? Color(0xFFBB86FC) : Color(0xFF6200EE));
  s.setRole(TovikColorRole::onPrimary, dark ? black : white);
  s.setRole(TovikColorRole::secondary, Color(0xFF03DAC6));
  s.setRole(TovikColorRole::onSecondary, black);
  s.setRole(TovikColorRole::error, dark ? Color(0xFFCF6679) : Color(0xFFB00020));
  s.setRole(TovikColorRole::onError, dark ? black : white);
  s.setRole(TovikColorRole::surface, dark ? Color(0xFF121212) : white);
  s.setRole(TovikColorRole::onSurface, dark ? white : black);
  s.background = dark ? Color(0xFF121212) : white;
  s.onBackground = dark ? white : black;
  return s;
}

}  // namespace tovik::render
