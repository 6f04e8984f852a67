/*
 * Gives the floating button its theme defaults, turns its direct settings into a style, and wraps
 * the finished button for tooltip and hero flight.
 */
#include "quillon/material/floating_action_button.h"

#include "quillon/material/material_button_defaults.h"
#include "quillon/navigation/hero.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/theme/theme.h"

namespace quillon {

using namespace material_button_defaults;

ButtonStyle FloatingActionButton::defaultStyleOf(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const bool small = size == FloatingActionButtonSize::small;
  // The side drives both minimum and fixed size, so with zero padding the button is a 40 or 56
  // square, and the icon stays 24 in either.
  const double side = small ? 40 : 56;
  ButtonStyle s = common(theme);
  s.foregroundColor = WidgetStateProperty<Color>::all(scheme.onPrimaryContainer());
  s.backgroundColor = WidgetStateProperty<Color>::all(scheme.primaryContainer());
  s.overlayColor = overlayOf(scheme.onPrimaryContainer());
  s.elevation = WidgetStateProperty<double>({{WidgetState::pressed, 6.0}, {WidgetState::hovered, 8.0}, {std::nullopt, 6.0}});
  s.padding = WidgetStateProperty<EdgeInsets>::all(EdgeInsets::zero());
  s.minimumSize = WidgetStateProperty<Size>::all(Size{side, side});
  s.fixedSize = WidgetStateProperty<Size>::all(Size{side, side});
  s.iconSize = WidgetStateProperty<double>::all(24.0);
  s.shape = WidgetStateProperty<ButtonShape>::all(ButtonShape::rounded(small ? 12 : 16));
  return s;
}

std::optional<ButtonStyle> FloatingActionButton::widgetStyle() const {
  // Unset settings leave their properties empty here, so they add nothing to the merge; with no
  // setting and no style an empty style is returned, not nullopt.
  ButtonStyle direct;
  if (backgroundColor) direct.backgroundColor = WidgetStateProperty<Color>::all(*backgroundColor);
  if (foregroundColor) direct.foregroundColor = WidgetStateProperty<Color>::all(*foregroundColor);
  if (elevation) direct.elevation = WidgetStateProperty<double>::all(*elevation);
  if (shape) direct.shape = WidgetStateProperty<ButtonShape>::all(*shape);
  return style ? style->merge(direct) : direct;
}

ViewRef FloatingActionButton::decorate(BuildContext&, ViewRef button) const {
  // The hero goes on last and so encloses the tooltip; an empty tooltip adds no wrapper, while an
  // empty hero tag still does.
  if (tooltip && !tooltip->empty()) button = makeView<Tooltip>(*tooltip, std::move(button));
  if (heroTag) button = makeView<Hero>(*heroTag, std::move(button));
  return button;
}

}  // namespace quillon
