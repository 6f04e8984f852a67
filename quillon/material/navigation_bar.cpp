/*
 * Turns the list of destinations into equal-width tappable tiles on a Material surface. Each tile
 * stacks an icon with its indicator over an optional label, and its tap handler passes the tile's
 * position to onDestinationSelected. The selection is only read here, so the highlight moves once
 * the owner rebuilds the bar with a new selectedIndex. Colours come from the view, then in part
 * from the bar's theme, then from the colour scheme.
 */
#include "quillon/material/navigation_bar.h"

#include "quillon/material/app_bar.h"
#include "quillon/material/navigation_indicator.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef NavigationBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const Color indicator =
      indicatorColor.value_or(theme.navigationBarTheme.indicatorColor.value_or(scheme.secondaryContainer()));
  const auto behavior = labelBehavior.value_or(NavigationDestinationLabelBehavior::alwaysShow);
  // A negative duration counts as not given and becomes 500 ms, while zero is kept.
  const FrameDuration duration = animationDuration && animationDuration->count() >= 0
                                     ? *animationDuration
                                     : FrameDuration(std::chrono::milliseconds(500));
  const double barHeight = AppBar::usable(height.value_or(kDefaultHeight), kDefaultHeight);
  // This inset is added below the bar's height, not taken out of it: a height of 80 with an inset
  // of 34 makes a surface of 114.
  const double bottomPad = MediaQuery::of(context).padding.bottom;

  ViewList tiles;
  for (size_t i = 0; i < destinations.size(); ++i) {
    const NavigationDestination& item = destinations[i];
    // An index outside the list, such as -1, matches no tile, so nothing is highlighted.
    const bool selected = int(i) == selectedIndex;
    const Color iconColor = selected ? scheme.onSecondaryContainer() : scheme.onSurfaceVariant();
    ViewRef glyph = makeView<IconTheme>(IconThemeData{iconColor, 24.0, 1.0},
                                        selected && item.selectedIcon ? item.selectedIcon : item.icon);
    ViewList column{navigationIndicatorIcon(glyph, selected, indicator, duration)};
    const bool showLabel = behavior == NavigationDestinationLabelBehavior::alwaysShow ||
                           (behavior == NavigationDestinationLabelBehavior::onlyShowSelected && selected);
    // With onlyShowSelected the other tiles hold just their icon, which the Center below then
    // places in the middle of the bar.
    if (showLabel) {
      auto label = std::make_shared<Text>(
          item.label, theme.textTheme.labelMedium.merge(
                          TextStyle{.color = selected ? scheme.onSurface() : scheme.onSurfaceVariant()}));
      label->maxLines = 1;
      label->overflow = TextOverflow::ellipsis;
      column.push_back(makeView<Padding>(EdgeInsets{0, 4, 0, 0}, label));
    }
    FlexConfig centered;
    centered.mainAxisAlignment = MainAxisAlignment::center;
    centered.mainAxisSize = MainAxisSize::min;
    auto tile = std::make_shared<InkWell>(makeView<Center>(makeView<Column>(column, centered)));
    if (onDestinationSelected) {
      // The handler owns a copy of the callback, so it does not depend on this view still being
      // there when the tap comes.
      auto select = onDestinationSelected;
      tile->onTap = [select, i] { select(int(i)); };
    }
    tiles.push_back(makeView<Expanded>(tile));
  }
  ViewRef row = makeView<SizedBox>(std::nullopt, barHeight, makeView<Row>(tiles));
  // The padding lies inside the Material, so the surface colour also fills the strip under the
  // inset.
  auto surface = std::make_shared<Material>(makeView<Padding>(EdgeInsets{0, 0, 0, bottomPad}, row),
                                            MaterialType::canvas);
  surface->color =
      backgroundColor.value_or(theme.navigationBarTheme.backgroundColor.value_or(scheme.surfaceContainer()));
  surface->elevation = AppBar::usable(elevation.value_or(3.0), 3.0);
  surface->shadowColor = shadowColor.value_or(Color(0x00000000));
  surface->surfaceTintColor = surfaceTintColor.value_or(Color(0x00000000));
  return surface;
}

}  // namespace quillon
