/*
 * Turns a card's optional settings into a Material surface inside a margin, each unset value
 * coming from the theme or a fixed default.
 */
#include "quillon/material/card.h"

#include "quillon/material/app_bar.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace quillon {

ViewRef Card::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  auto surface = std::make_shared<Material>(child, circle ? MaterialType::circle : MaterialType::card);
  // The card's own colour wins, then the card theme's, and the theme's general cardColor ends the
  // chain.
  surface->color = color.value_or(theme.cardTheme.color.value_or(theme.cardColor));
  surface->shadowColor = shadowColor.value_or(theme.colorScheme.shadow());
  surface->surfaceTintColor = surfaceTintColor;
  surface->elevation = AppBar::usable(elevation.value_or(kDefaultElevation), kDefaultElevation);
  surface->borderRadius = shapeRadius.value_or(BorderRadius::circular(12.0));
  surface->side = side;
  surface->clipBehavior = clipBehavior.value_or(theme.cardTheme.clipBehavior.value_or(Clip::none));
  // The margin lies outside the surface, so the card's fill does not reach into it.
  return makeView<Padding>(margin.value_or(EdgeInsets::all(4.0)), surface);
}

}  // namespace quillon
