/*
 * Takes the shared button defaults and adds an outline that fades when the button is disabled.
 */
#include "quillon/material/outlined_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle OutlinedButton::defaultStyleOf(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  ButtonStyle s = common(theme);
  // Both entries use a width of 1, so enabling or disabling the button changes the outline's
  // colour but not its thickness.
  s.side = WidgetStateProperty<BorderSide>({{WidgetState::disabled, BorderSide{scheme.onSurface().withOpacity(0.12), 1.0}},
                                            {std::nullopt, BorderSide{scheme.outline(), 1.0}}});
  return s;
}

}  // namespace quillon
