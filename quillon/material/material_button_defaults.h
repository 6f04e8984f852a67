#pragma once

#include <optional>

#include "quillon/theme/button_style.h"
#include "quillon/theme/theme_data.h"

namespace quillon {

// Pieces the material-style button kinds build their default styles from.
namespace material_button_defaults {

// One colour while disabled, another otherwise.
WidgetStateProperty<Color> enabledOrDisabled(Color enabled, Color disabled);
// The ink of a button whose content is `base`: stronger while pressed than while hovered.
WidgetStateProperty<Color> overlayOf(Color base);
// What the text, elevated, filled and outlined buttons share.
ButtonStyle common(const ThemeData& theme);

}  // namespace material_button_defaults

}  // namespace quillon
