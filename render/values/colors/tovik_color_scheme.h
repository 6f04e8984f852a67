#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quillon/foundation/color.h"

namespace tovik::render {

enum class TovikBrightness { light, dark };

inline constexpr int kTovikColorRoleCount = 46;

// The colour roles in their fixed order.
enum class TovikColorRole {
  primary,
  onPrimary,
  primaryContainer,
  onPrimaryContainer,
  primaryFixed,
  primaryFixedDim,
  onPrimaryFixed,
  onPrimaryFixedVariant,
  secondary,
  onSecondary,
  secondaryContainer,
  onSecondaryContainer,
  secondaryFixed,
  secondaryFixedDim,
  onSecondaryFixed,
  onSecondaryFixedVariant,
  tertiary,
  onTertiary,
  tertiaryContainer,
  onTertiaryContainer,
  tertiaryFixed,
  tertiaryFixedDim,
  onTertiaryFixed,
  onTertiaryFixedVariant,
  error,
  onError,
  errorContainer,
  onErrorContainer,
  surface,
  onSurface,
  surfaceDim,
  surfaceBright,
  surfaceContainerLowest,
  surfaceContainerLow,
  surfaceContainer,
  surfaceContainerHigh,
  surfaceContainerHighest,
  onSurfaceVariant,
  outline,
  outlineVariant,
  shadow,
  scrim,
  inverseSurface,
  onInverseSurface,
  inversePrimary,
  surfaceTint,
};

// The key of a role as documents write it.
std::string_view tovikColorRoleName(TovikColorRole role);

// A brightness and the colour roles; a role left unset takes the value `resolved` derives.
struct TovikColorScheme {
  TovikBrightness brightness = TovikBrightness::light;
  std::array<std::optional<quillon::Color>, kTovikColorRoleCount> roles{};
  std::optional<quillon::Color> background;
  std::optional<quillon::Color> onBackground;

  std::optional<quillon::Color> role(TovikColorRole r) const { return roles[static_cast<int>(r)]; }
  void setRole(TovikColorRole r, quillon::Color c) { roles[static_cast<int>(r)] = c; }

  // The role's colour, or for an unset role the colour it is derived from (a container from its
  // accent, a fixed role from its accent, a surface level from the surface, and so on); the
  // roles every scheme needs come from the baseline when unset.
  quillon::Color resolved(TovikColorRole r) const;
  quillon::Color resolvedBackground() const;
  quillon::Color resolvedOnBackground() const;

  // The fixed baseline scheme of a brightness.
  static TovikColorScheme baseline(TovikBrightness brightness);
  bool operator==(const TovikColorScheme&) const = default;
};

}  // namespace tovik::render
