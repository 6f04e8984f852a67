#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quillon/foundation/color.h"
#include "quillon/views/media_query.h"

namespace quillon {

inline constexpr int kColorRoleCount = 46;

// The colour roles of a scheme, in their fixed order.
enum class ColorRole {
  primary, onPrimary, primaryContainer, onPrimaryContainer, primaryFixed, primaryFixedDim, onPrimaryFixed,
  onPrimaryFixedVariant, secondary, onSecondary, secondaryContainer, onSecondaryContainer, secondaryFixed,
  secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant, tertiary, onTertiary, tertiaryContainer,
  onTertiaryContainer, tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant, error, onError,
  errorContainer, onErrorContainer, surface, onSurface, surfaceDim, surfaceBright, surfaceContainerLowest,
  surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest, onSurfaceVariant, outline,
  outlineVariant, shadow, scrim, inverseSurface, onInverseSurface, inversePrimary, surfaceTint,
};

std::string_view colorRoleName(ColorRole role);
std::optional<ColorRole> colorRoleFromName(std::string_view name);

// A brightness and the 46 colour roles. Roles may be left unset; reading one gives the value it
// derives from the roles that are set (a container falls back on its base colour, the surface
// family on the surface, and so on; an unset base colour on the baseline of the brightness), so
// every role always has a colour.
class ColorScheme {
 public:
  ColorScheme() : ColorScheme(light()) {}
  // The fixed baseline of a brightness (the legacy material palette); other roles derive.
  static ColorScheme light();
  static ColorScheme dark();
  static ColorScheme baseline(Brightness brightness) { return brightness == Brightness::dark ? dark() : light(); }
  // Every role generated from one seed colour by tonal palettes (the tonal-spot scheme).
  static ColorScheme fromSeed(Color seed, Brightness brightness = Brightness::light);

  Brightness brightness() const { return brightness_; }
  void setBrightness(Brightness b) { brightness_ = b; }
  // The role's colour, set or derived.
  Color color(ColorRole role) const;
  // The role's colour only when it was set.
  std::optional<Color> explicitColor(ColorRole role) const { return roles_[size_t(role)]; }
  void set(ColorRole role, Color color) { roles_[size_t(role)] = color; }
  void unset(ColorRole role) { roles_[size_t(role)].reset(); }
  // The legacy background pair, which derives to surface and onSurface when unset.
  Color background() const { return background_.value_or(color(ColorRole::surface)); }
  Color onBackground() const { return onBackground_.value_or(color(ColorRole::onSurface)); }
  void setBackground(std::optional<Color> c) { background_ = c; }
  void setOnBackground(std::optional<Color> c) { onBackground_ = c; }
  // A copy with one role replaced.
  ColorScheme with(ColorRole role, Color color) const {
    ColorScheme c = *this;
    c.set(role, color);
    return c;
  }

  Color primary() const { return color(ColorRole::primary); }
  Color onPrimary() const { return color(ColorRole::onPrimary); }
  Color primaryContainer() const { return color(ColorRole::primaryContainer); }
  Color onPrimaryContainer() const { return color(ColorRole::onPrimaryContainer); }
  Color secondary() const { return color(ColorRole::secondary); }
  Color onSecondary() const { return color(ColorRole::onSecondary); }
  Color secondaryContainer() const { return color(ColorRole::secondaryContainer); }
  Color onSecondaryContainer() const { return color(ColorRole::onSecondaryContainer); }
  Color tertiary() const { return color(ColorRole::tertiary); }
  Color onTertiary() const { return color(ColorRole::onTertiary); }
  Color error() const { return color(ColorRole::error); }
  Color onError() const { return color(ColorRole::onError); }
  Color surface() const { return color(ColorRole::surface); }
  Color onSurface() const { return color(ColorRole::onSurface); }
  Color surfaceContainer() const { return color(ColorRole::surfaceContainer); }
  Color surfaceContainerHighest() const { return color(ColorRole::surfaceContainerHighest); }
  Color onSurfaceVariant() const { return color(ColorRole::onSurfaceVariant); }
  Color outline() const { return color(ColorRole::outline); }
  Color outlineVariant() const { return color(ColorRole::outlineVariant); }
  Color shadow() const { return color(ColorRole::shadow); }
  Color scrim() const { return color(ColorRole::scrim); }
  Color inverseSurface() const { return color(ColorRole::inverseSurface); }
  Color onInverseSurface() const { return color(ColorRole::onInverseSurface); }
  Color inversePrimary() const { return color(ColorRole::inversePrimary); }
  Color surfaceTint() const { return color(ColorRole::surfaceTint); }

  bool operator==(const ColorScheme&) const = default;

 private:
  explicit ColorScheme(Brightness brightness, int) : brightness_(brightness) {}
  Brightness brightness_ = Brightness::light;
  std::array<std::optional<Color>, kColorRoleCount> roles_{};
  std::optional<Color> background_, onBackground_;
};

}  // namespace quillon
