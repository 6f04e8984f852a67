/*
 * Names the colour roles, supplies a fixed baseline scheme and fills in roles a scheme leaves
 * unset. A lookup tries the scheme's own colour first, then a few direct fallbacks, then the role
 * it derives from, repeating until a colour is found or a role derives from itself. At that end
 * the baseline for the scheme's brightness supplies the colour.
 */
#include "render/values/colors/tovik_color_scheme.h"

namespace tovik::render {

namespace {
// Indexed by the enum value, so the order must match TovikColorRole; these words are also the keys
// the scheme parser looks up.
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
  // Sets eight roles and the two background colours; the rest stay unset so that they follow
  // whatever the caller later puts in the roles they derive from.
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

namespace {
// The role an unset role takes its colour from; the same role for those the baseline supplies.
TovikColorRole derivedFrom(TovikColorRole role) {
  using R = TovikColorRole;
  // Sources may chain: tertiaryContainer leads to tertiary and then to secondary, so a scheme with
  // just secondary set colours all three. The mapping must stay free of cycles, since resolved
  // recurses through it.
  switch (role) {
    case R::primaryContainer:
    case R::primaryFixed:
    case R::primaryFixedDim:
    case R::surfaceTint:
      return R::primary;
    case R::onPrimaryContainer:
    case R::onPrimaryFixed:
    case R::onPrimaryFixedVariant:
    case R::inversePrimary:
      return R::onPrimary;
    case R::secondaryContainer:
    case R::secondaryFixed:
    case R::secondaryFixedDim:
    case R::tertiary:
      return R::secondary;
    case R::onSecondaryContainer:
    case R::onSecondaryFixed:
    case R::onSecondaryFixedVariant:
    case R::onTertiary:
      return R::onSecondary;
    case R::tertiaryContainer:
    case R::tertiaryFixed:
    case R::tertiaryFixedDim:
      return R::tertiary;
    case R::onTertiaryContainer:
    case R::onTertiaryFixed:
    case R::onTertiaryFixedVariant:
      return R::onTertiary;
    case R::errorContainer:
      return R::error;
    case R::onErrorContainer:
      return R::onError;
    case R::surfaceDim:
    case R::surfaceBright:
    case R::surfaceContainerLowest:
    case R::surfaceContainerLow:
    case R::surfaceContainer:
    case R::surfaceContainerHigh:
    case R::surfaceContainerHighest:
    case R::onInverseSurface:
      return R::surface;
    case R::onSurfaceVariant:
    case R::inverseSurface:
      return R::onSurface;
    default:
      return role;
  }
}
}  // namespace

quillon::Color TovikColorScheme::resolved(TovikColorRole r) const {
  if (auto color = role(r)) return *color;
  using R = TovikColorRole;
  switch (r) {
    case R::outline:
    case R::outlineVariant:
      // The separate onBackground colour is not a role, so it cannot be named in derivedFrom and
      // is handled here.
      return resolvedOnBackground();
    case R::shadow:
    case R::scrim:
      return quillon::colors::black;
    default:
      break;
  }
  // A role that falls into the default case of derivedFrom has to be set by baseline, because the
  // last return reads it from there without a fallback.
  TovikColorRole source = derivedFrom(r);
  if (source != r) return resolved(source);
  // One of the roles the baseline always sets.
  return *baseline(brightness).role(r);
}

quillon::Color TovikColorScheme::resolvedBackground() const {
  // Setting surface on a scheme without a background therefore changes this too.
  return background ? *background : resolved(TovikColorRole::surface);
}

quillon::Color TovikColorScheme::resolvedOnBackground() const {
  // The chain ends at onSurface, which does not lead back to an outline role, so the two functions
  // cannot loop.
  return onBackground ? *onBackground : resolved(TovikColorRole::onSurface);
}

}  // namespace tovik::render
