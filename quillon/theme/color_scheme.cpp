/*
 * Builds colour schemes and answers what colour a role has. The light and dark schemes set eight
 * base roles and leave the others to be derived whenever color() is asked, whereas fromSeed()
 * computes a colour for each role from tonal palettes. Names and roles are matched by their
 * position in one table.
 */
#include "quillon/theme/color_scheme.h"

#include <cmath>

#include "quillon/theme/seed/hct.h"
#include "quillon/theme/seed/tonal_palette.h"

namespace quillon {
namespace {

// A palette of the seed's, giving colours rather than ARGB words.
struct SchemePalette : seed::TonalPalette {
  // Hides the base's function of the same name, which it calls explicitly to avoid calling itself.
  Color tone(double t) const { return Color(seed::TonalPalette::tone(t)); }
};

// Indexed by the role's number, so the order must match ColorRole exactly. Too many names fail to
// compile, but too few leave empty ones at the end unnoticed.
constexpr std::array<std::string_view, kColorRoleCount> kRoleNames = {
    "primary", "onPrimary", "primaryContainer", "onPrimaryContainer", "primaryFixed", "primaryFixedDim",
    "onPrimaryFixed", "onPrimaryFixedVariant", "secondary", "onSecondary", "secondaryContainer",
    "onSecondaryContainer", "secondaryFixed", "secondaryFixedDim", "onSecondaryFixed", "onSecondaryFixedVariant",
    "tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer", "tertiaryFixed", "tertiaryFixedDim",
    "onTertiaryFixed", "onTertiaryFixedVariant", "error", "onError", "errorContainer", "onErrorContainer", "surface",
    "onSurface", "surfaceDim", "surfaceBright", "surfaceContainerLowest", "surfaceContainerLow", "surfaceContainer",
    "surfaceContainerHigh", "surfaceContainerHighest", "onSurfaceVariant", "outline", "outlineVariant", "shadow",
    "scrim", "inverseSurface", "onInverseSurface", "inversePrimary", "surfaceTint",
};

// The base colour of the legacy palette for a role that derives from nothing else.
Color baselineColor(ColorRole role, Brightness brightness) {
  const bool dark = brightness == Brightness::dark;
  switch (role) {
    case ColorRole::primary: return dark ? Color(0xFFBB86FC) : Color(0xFF6200EE);
    case ColorRole::onPrimary: return dark ? colors::black : colors::white;
    case ColorRole::secondary: return Color(0xFF03DAC6);
    case ColorRole::onSecondary: return colors::black;
    case ColorRole::error: return dark ? Color(0xFFCF6679) : Color(0xFFB00020);
    case ColorRole::onError: return dark ? colors::black : colors::white;
    case ColorRole::surface: return dark ? Color(0xFF121212) : colors::white;
    case ColorRole::onSurface: return dark ? colors::white : colors::black;
    // Not reached from this code's callers, which ask only for the eight roles above.
    default: return colors::black;
  }
}

}  // namespace

// There is no range check: the role must be one of the enumerators.
std::string_view colorRoleName(ColorRole role) { return kRoleNames[size_t(role)]; }

// The match is exact and case-sensitive; an unknown name gives none.
std::optional<ColorRole> colorRoleFromName(std::string_view name) {
  for (size_t i = 0; i < kRoleNames.size(); ++i)
    if (kRoleNames[i] == name) return ColorRole(i);
  return std::nullopt;
}

ColorScheme ColorScheme::light() {
  ColorScheme s(Brightness::light, 0);
  // The other roles stay unset on purpose of lookup: color() derives them on each call, so they
  // follow whatever these eight hold.
  for (ColorRole r : {ColorRole::primary, ColorRole::onPrimary, ColorRole::secondary, ColorRole::onSecondary,
                      ColorRole::error, ColorRole::onError, ColorRole::surface, ColorRole::onSurface})
    s.set(r, baselineColor(r, Brightness::light));
  // Background colours are held apart from the role table, so they are set separately.
  s.background_ = colors::white;
  s.onBackground_ = colors::black;
  return s;
}

ColorScheme ColorScheme::dark() {
  ColorScheme s(Brightness::dark, 0);
  for (ColorRole r : {ColorRole::primary, ColorRole::onPrimary, ColorRole::secondary, ColorRole::onSecondary,
                      ColorRole::error, ColorRole::onError, ColorRole::surface, ColorRole::onSurface})
    s.set(r, baselineColor(r, Brightness::dark));
  s.background_ = Color(0xFF121212);
  s.onBackground_ = colors::white;
  return s;
}

// A colour set for the role wins; otherwise the role borrows from a more basic one, which may
// borrow in turn. In light(), tertiaryContainer asks tertiary, which asks secondary, giving
// 0xFF03DAC6. A new case must keep leading towards the eight base roles, or the recursion would
// not end.
Color ColorScheme::color(ColorRole role) const {
  if (const auto& c = roles_[size_t(role)]) return *c;
  using R = ColorRole;
  switch (role) {
    case R::primary: case R::onPrimary: case R::secondary: case R::onSecondary:
    case R::error: case R::onError: case R::surface: case R::onSurface:
      return baselineColor(role, brightness_);
    case R::primaryContainer: case R::primaryFixed: case R::primaryFixedDim: case R::surfaceTint:
      return color(R::primary);
    case R::onPrimaryContainer: case R::onPrimaryFixed: case R::onPrimaryFixedVariant: case R::inversePrimary:
      return color(R::onPrimary);
    case R::secondaryContainer: case R::secondaryFixed: case R::secondaryFixedDim: case R::tertiary:
      return color(R::secondary);
    case R::onSecondaryContainer: case R::onSecondaryFixed: case R::onSecondaryFixedVariant: case R::onTertiary:
      return color(R::onSecondary);
    case R::tertiaryContainer: case R::tertiaryFixed: case R::tertiaryFixedDim:
      return color(R::tertiary);
    case R::onTertiaryContainer: case R::onTertiaryFixed: case R::onTertiaryFixedVariant:
      return color(R::onTertiary);
    case R::errorContainer: return color(R::error);
    case R::onErrorContainer: return color(R::onError);
    case R::surfaceDim: case R::surfaceBright: case R::surfaceContainerLowest: case R::surfaceContainerLow:
    case R::surfaceContainer: case R::surfaceContainerHigh: case R::surfaceContainerHighest: case R::onInverseSurface:
      return color(R::surface);
    case R::onSurfaceVariant: case R::inverseSurface: return color(R::onSurface);
    // Taken from the background's counterpart, not from onSurface, so the two can differ.
    case R::outline: case R::outlineVariant: return onBackground();
    case R::shadow: case R::scrim: return colors::black;
  }
  // Each case above returns, so only a value outside the listed roles gets here.
  return colors::black;
}

ColorScheme ColorScheme::fromSeed(Color seed, Brightness brightness) {
  // Only the hue of the seed is used; the chromas below are fixed, so two seeds of equal hue give
  // the same scheme.
  const double hue = seed::Hct::fromArgb(seed.value).hue();
  const SchemePalette primary{{hue, 36.0}};
  const SchemePalette secondary{{hue, 16.0}};
  // The hue is an angle and wraps round: 330 + 60 = 390 becomes 30.
  const SchemePalette tertiary{{std::fmod(hue + 60.0, 360.0), 24.0}};
  const SchemePalette neutral{{hue, 6.0}};
  const SchemePalette neutralVariant{{hue, 8.0}};
  // Independent of the seed, so errors look alike in all seeded schemes.
  const SchemePalette error{{25.0, 84.0}};
  const bool dark = brightness == Brightness::dark;
  // Tones run from 0, black, to 100, white; this picks the one for the brightness being built.
  auto tone = [dark](double light, double darkTone) { return dark ? darkTone : light; };

  ColorScheme s(brightness, 0);
  using R = ColorRole;
  auto accent = [&](const SchemePalette& p, R base, R on, R container, R onContainer, R fixed, R fixedDim,
                    R onFixed, R onFixedVariant) {
    // A colour and the one drawn on it stay far apart in tone: 40 under 100 in light, 80 under 20
    // in dark.
    s.set(base, p.tone(tone(40, 80)));
    s.set(on, p.tone(tone(100, 20)));
    s.set(container, p.tone(tone(90, 30)));
    s.set(onContainer, p.tone(tone(10, 90)));
    // The fixed roles bypass tone(), so they are equal in the light and dark schemes of one seed.
    s.set(fixed, p.tone(90));
    s.set(fixedDim, p.tone(80));
    s.set(onFixed, p.tone(10));
    s.set(onFixedVariant, p.tone(30));
  };
  accent(primary, R::primary, R::onPrimary, R::primaryContainer, R::onPrimaryContainer, R::primaryFixed,
         R::primaryFixedDim, R::onPrimaryFixed, R::onPrimaryFixedVariant);
  accent(secondary, R::secondary, R::onSecondary, R::secondaryContainer, R::onSecondaryContainer, R::secondaryFixed,
         R::secondaryFixedDim, R::onSecondaryFixed, R::onSecondaryFixedVariant);
  accent(tertiary, R::tertiary, R::onTertiary, R::tertiaryContainer, R::onTertiaryContainer, R::tertiaryFixed,
         R::tertiaryFixedDim, R::onTertiaryFixed, R::onTertiaryFixedVariant);
  // Set by hand because error has no fixed roles, which accent() would require.
  s.set(R::error, error.tone(tone(40, 80)));
  s.set(R::onError, error.tone(tone(100, 20)));
  s.set(R::errorContainer, error.tone(tone(90, 30)));
  s.set(R::onErrorContainer, error.tone(tone(10, 90)));
  s.set(R::surface, neutral.tone(tone(98, 6)));
  s.set(R::onSurface, neutral.tone(tone(10, 90)));
  s.set(R::surfaceDim, neutral.tone(tone(87, 6)));
  s.set(R::surfaceBright, neutral.tone(tone(98, 24)));
  // From lowest to highest, containers darken in light (100 down to 90) and lighten in dark (4 up
  // to 22), so a higher one stands out more from the lowest in both.
  s.set(R::surfaceContainerLowest, neutral.tone(tone(100, 4)));
  s.set(R::surfaceContainerLow, neutral.tone(tone(96, 10)));
  s.set(R::surfaceContainer, neutral.tone(tone(94, 12)));
  s.set(R::surfaceContainerHigh, neutral.tone(tone(92, 17)));
  s.set(R::surfaceContainerHighest, neutral.tone(tone(90, 22)));
  s.set(R::onSurfaceVariant, neutralVariant.tone(tone(30, 80)));
  s.set(R::outline, neutralVariant.tone(tone(50, 60)));
  s.set(R::outlineVariant, neutralVariant.tone(tone(80, 30)));
  s.set(R::shadow, neutral.tone(0));
  s.set(R::scrim, neutral.tone(0));
  s.set(R::inverseSurface, neutral.tone(tone(20, 90)));
  s.set(R::onInverseSurface, neutral.tone(tone(95, 20)));
  // Swaps the tones of primary, 40 and 80, since it is shown on the inverse surface.
  s.set(R::inversePrimary, primary.tone(tone(80, 40)));
  // Must follow the accent() call for primary: before it, color() would return the baseline
  // primary. The value is a copy and does not follow later changes to primary.
  s.set(R::surfaceTint, s.color(R::primary));
  return s;
}

}  // namespace quillon
