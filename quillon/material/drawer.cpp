/*
 * Wraps the child in a Material panel of fixed width whose corners are rounded on the side facing
 * the page. The side comes from the enclosing scaffold's state and the reading direction; the
 * remaining look comes from the fields or the theme.
 */
#include "quillon/material/drawer.h"

#include "quillon/material/app_bar.h"
#include "quillon/material/scaffold_scope.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"

namespace quillon {

ViewRef Drawer::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // A drawer at the end side rounds its other corners.
  const ScaffoldScope* scaffold = ScaffoldScope::maybeOf(context);
  // Without a scaffold above it, the drawer counts as a start drawer.
  const bool atEnd = scaffold && scaffold->endDrawerOpen;
  const bool rtl = Directionality::of(context) == TextDirection::rtl;
  // A start drawer in left-to-right text sits at the left, so false == false rounds its right
  // corners; an end drawer there gives true == false and rounds the left. Right-to-left text
  // reverses both.
  const bool roundRight = atEnd == rtl;
  const Radius r = Radius::circular(16);
  const BorderRadius outer = roundRight ? BorderRadius{{}, r, r, {}} : BorderRadius{r, {}, {}, r};
  auto surface = std::make_shared<Material>(child, MaterialType::canvas);
  surface->color = backgroundColor.value_or(theme.colorScheme.surfaceContainer());
  surface->elevation = AppBar::usable(elevation.value_or(kDefaultElevation), kDefaultElevation);
  surface->shadowColor = shadowColor.value_or(theme.colorScheme.shadow());
  surface->surfaceTintColor = surfaceTintColor.value_or(Color(0x00000000));
  surface->borderRadius = shapeRadius.value_or(outer);
  surface->side = side;
  surface->clipBehavior = clipBehavior;
  return makeView<SizedBox>(AppBar::usable(width.value_or(kDefaultWidth), kDefaultWidth), std::nullopt,
                            surface);
}

}  // namespace quillon
