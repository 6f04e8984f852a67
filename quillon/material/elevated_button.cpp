/*
 * Supplies the colours and elevations that set this button apart from the shared button defaults.
 * The defaults and the theme's style are separate hooks of the base class, and `styleFrom` builds
 * a partial style for callers.
 */
#include "quillon/material/elevated_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle ElevatedButton::defaultStyleOf(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  // The shared style comes first, since the lines below overwrite its background and elevation and
  // keep the rest.
  ButtonStyle s = common(theme);
  s.backgroundColor = enabledOrDisabled(scheme.color(ColorRole::surfaceContainerLow), scheme.onSurface().withOpacity(0.12));
  // At rest the button sits at 1 and rises to 3 under the pointer; disabled, it lies flat at 0.
  s.elevation = WidgetStateProperty<double>({{WidgetState::disabled, 0.0},
                                             {WidgetState::pressed, 1.0},
                                             {WidgetState::hovered, 3.0},
                                             {WidgetState::focused, 1.0},
                                             {std::nullopt, 1.0}});
  return s;
}

std::optional<ButtonStyle> ElevatedButton::themeStyleOf(BuildContext& context) const {
  return Theme::of(context).elevatedButtonTheme.style;
}

ButtonStyle ElevatedButton::styleFrom(std::optional<Color> backgroundColor, std::optional<Color> foregroundColor) {
  ButtonStyle s;
  // Here the disabled fill is the given colour at 0.12 opacity, whereas the default style uses
  // onSurface for it. A colour that isn't passed leaves its fields unset.
  if (backgroundColor) s.backgroundColor = WidgetStateProperty<Color>({{WidgetState::disabled, backgroundColor->withOpacity(0.12)},
                                                                       {std::nullopt, *backgroundColor}});
  if (foregroundColor) {
    s.foregroundColor = enabledOrDisabled(*foregroundColor, foregroundColor->withOpacity(0.38));
    s.overlayColor = overlayOf(*foregroundColor);
  }
  return s;
}

}  // namespace quillon
