/*
 * Builds the default style of the filled button by taking the shared button defaults and replacing
 * colours and elevation with values from the current theme's scheme.
 */
#include "quillon/material/filled_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle FilledButton::defaultStyleOf(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  ButtonStyle s = common(theme);
  s.foregroundColor = enabledOrDisabled(scheme.onPrimary(), scheme.onSurface().withOpacity(0.38));
  s.backgroundColor = enabledOrDisabled(scheme.primary(), scheme.onSurface().withOpacity(0.12));
  s.overlayColor = overlayOf(scheme.onPrimary());
  // Hover is the one entry that lifts the button, to 1; disabled, pressed and the stateless
  // fallback all give 0.
  s.elevation = WidgetStateProperty<double>({{WidgetState::disabled, 0.0},
                                             {WidgetState::pressed, 0.0},
                                             {WidgetState::hovered, 1.0},
                                             {std::nullopt, 0.0}});
  return s;
}

}  // namespace quillon
