/*
 * Supplies the icon button's theme defaults and gathers its own settings into a style, a density
 * and a tooltip wrapper.
 */
#include "quillon/material/icon_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle IconButton::defaultStyleOf(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  ButtonStyle s = common(theme);
  s.foregroundColor = enabledOrDisabled(scheme.onSurfaceVariant(), scheme.onSurface().withOpacity(0.38));
  s.overlayColor = overlayOf(scheme.onSurfaceVariant());
  s.padding = WidgetStateProperty<EdgeInsets>::all(EdgeInsets::all(8));
  s.minimumSize = WidgetStateProperty<Size>::all(Size{40, 40});
  s.iconSize = WidgetStateProperty<double>::all(24.0);
  return s;
}

std::optional<ButtonStyle> IconButton::widgetStyle() const {
  ButtonStyle direct;
  // The property is set only when a colour is given. The disabled entry goes in before the
  // stateless fallback; with disabledColor alone there is no fallback, so the list covers no other
  // state.
  if (color || disabledColor) {
    std::vector<WidgetStateProperty<Color>::Entry> entries;
    if (disabledColor) entries.push_back({WidgetState::disabled, *disabledColor});
    if (color) entries.push_back({std::nullopt, *color});
    direct.foregroundColor = WidgetStateProperty<Color>(std::move(entries));
  }
  if (iconSize) direct.iconSize = WidgetStateProperty<double>::all(*iconSize);
  if (padding) direct.padding = WidgetStateProperty<EdgeInsets>::all(*padding);
  // Without a style the direct settings stand alone, even if all of them are unset.
  if (!style) return direct;
  return style->merge(direct);
}

VisualDensity IconButton::visualDensityOf(BuildContext& context) const {
  // The button's own density replaces the inherited choice completely; the two are not combined.
  return visualDensity ? *visualDensity : ButtonStyleButton::visualDensityOf(context);
}

ViewRef IconButton::decorate(BuildContext&, ViewRef button) const {
  if (!tooltip || tooltip->empty()) return button;
  return makeView<Tooltip>(*tooltip, std::move(button));
}

}  // namespace quillon
