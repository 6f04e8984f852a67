/*
 * Assembles default button styles from state-dependent properties. common calls the two colour
 * helpers for the parts that change with state and uses the same value in all states for the rest.
 * A button kind takes the returned style by value and overrides or adds fields.
 */
#include "quillon/material/material_button_defaults.h"

namespace quillon::material_button_defaults {

WidgetStateProperty<Color> enabledOrDisabled(Color enabled, Color disabled) {
  return WidgetStateProperty<Color>({{WidgetState::disabled, disabled}, {std::nullopt, enabled}});
}

// There is no entry for the remaining states, so a button at rest gets no ink colour from here.
WidgetStateProperty<Color> overlayOf(Color base) {
  return WidgetStateProperty<Color>({{WidgetState::pressed, base.withOpacity(0.1)},
                                     {WidgetState::hovered, base.withOpacity(0.08)},
                                     {WidgetState::focused, base.withOpacity(0.1)}});
}

// No border side is set here; a kind that needs an outline adds its own.
ButtonStyle common(const ThemeData& theme) {
  const ColorScheme& scheme = theme.colorScheme;
  ButtonStyle s;
  s.foregroundColor = enabledOrDisabled(scheme.primary(), scheme.onSurface().withOpacity(0.38));
  s.backgroundColor = WidgetStateProperty<Color>::all(colors::transparent);
  s.overlayColor = overlayOf(scheme.primary());
  s.shadowColor = WidgetStateProperty<Color>::all(scheme.shadow());
  s.surfaceTintColor = WidgetStateProperty<Color>::all(colors::transparent);
  s.elevation = WidgetStateProperty<double>::all(0.0);
  s.textStyle = WidgetStateProperty<TextStyle>::all(theme.textTheme.labelLarge);
  s.padding = WidgetStateProperty<EdgeInsets>::all(EdgeInsets::symmetric(24, 0));
  s.minimumSize = WidgetStateProperty<Size>::all(Size{64, 40});
  s.maximumSize = WidgetStateProperty<Size>::all(Size::infinite());
  s.iconSize = WidgetStateProperty<double>::all(18.0);
  s.shape = WidgetStateProperty<ButtonShape>::all(ButtonShape::stadium());
  return s;
}

}  // namespace quillon::material_button_defaults
