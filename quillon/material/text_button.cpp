/*
 * Takes the shared button defaults for the current theme and replaces their padding with one value
 * for all widget states.
 */
#include "quillon/material/text_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle TextButton::defaultStyleOf(BuildContext& context) const {
  ButtonStyle s = common(Theme::of(context));
  s.padding = WidgetStateProperty<EdgeInsets>::all(EdgeInsets::symmetric(12, 8));
  return s;
}

}  // namespace quillon
