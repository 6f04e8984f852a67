/*
 * Builds a vertical strip of tappable destinations, with each tile laid out in one of two ways.
 * Extended, a tile is a fixed-height row of icon and label; otherwise it is a narrow column whose
 * label depends on labelType. The tiles form one group that is aligned in the height left between
 * the leading and trailing views, and a Material surface holds the whole. As with the bar,
 * selectedIndex is only read and taps are reported by position.
 */
#include "quillon/material/navigation_rail.h"

#include <algorithm>
#include <cmath>

#include "quillon/material/app_bar.h"
#include "quillon/material/navigation_indicator.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef NavigationRail::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const Color indicator = indicatorColor.value_or(scheme.secondaryContainer());
  const auto labels = labelType.value_or(NavigationRailLabelType::none);
  const double width = AppBar::usable(minWidth.value_or(kDefaultMinWidth), kDefaultMinWidth);
  // An extended rail is not allowed to be narrower than a plain one: with a minWidth of 300 and
  // the default extended width of 256, the result is 300.
  const double extendedWidth = std::max(
      width, AppBar::usable(minExtendedWidth.value_or(kDefaultExtendedWidth), kDefaultExtendedWidth));
  // A value of 2.5 is held to 1, the bottom; a missing, NaN or infinite one puts the group at the
  // top.
  const double align =
      groupAlignment && std::isfinite(*groupAlignment) ? std::clamp(*groupAlignment, -1.0, 1.0) : -1.0;
  const FrameDuration fade = std::chrono::milliseconds(200);

  ViewList items;
  for (size_t i = 0; i < destinations.size(); ++i) {
    const NavigationDestination& item = destinations[i];
    const bool selected = int(i) == selectedIndex;
    // A given icon theme replaces the default as a whole; its unset fields are not filled in from
    // the scheme here.
    const IconThemeData iconTheme =
        selected ? selectedIconTheme.value_or(IconThemeData{scheme.onSecondaryContainer(), 24.0, 1.0})
                 : unselectedIconTheme.value_or(IconThemeData{scheme.onSurfaceVariant(), 24.0, 1.0});
    ViewRef glyph =
        makeView<IconTheme>(iconTheme, selected && item.selectedIcon ? item.selectedIcon : item.icon);
    ViewRef icon = navigationIndicatorIcon(glyph, selected, indicator, fade, {56, 32});
    const TextStyle labelStyle = theme.textTheme.labelMedium.merge(
        TextStyle{.color = selected ? scheme.onSurface() : scheme.onSurfaceVariant()});
    auto label = std::make_shared<Text>(item.label, labelStyle);
    label->maxLines = 1;
    label->overflow = TextOverflow::ellipsis;
    ViewRef content;
    // The extended form shows every label and does not consult labelType. At the default width of
    // 256 the label gets 164: 24 goes to padding, 56 to the pill and 12 to the gap.
    if (extended) {
      FlexConfig row;
      row.mainAxisSize = MainAxisSize::max;
      content = makeView<SizedBox>(
          extendedWidth, 56.0,
          makeView<Padding>(
              EdgeInsets{12, 0, 12, 0},
              makeView<Row>(ViewList{icon, makeView<SizedBox>(12.0, std::nullopt), makeView<Expanded>(label)},
                            row)));
    } else {
      ViewList column{icon};
      // With the default of none, the label built above is simply left out of the column.
      if (labels == NavigationRailLabelType::all || (labels == NavigationRailLabelType::selected && selected))
        column.push_back(makeView<Padding>(EdgeInsets{0, 4, 0, 0}, label));
      FlexConfig centered;
      centered.mainAxisSize = MainAxisSize::min;
      content = makeView<SizedBox>(
          width, std::nullopt, makeView<Padding>(EdgeInsets{0, 8, 0, 8}, makeView<Column>(column, centered)));
    }
    auto tile = std::make_shared<InkWell>(content);
    if (onDestinationSelected) {
      // Copied so that the tap handler holds the callback itself rather than a pointer to this
      // view.
      auto select = onDestinationSelected;
      tile->onTap = [select, i] { select(int(i)); };
    }
    items.push_back(tile);
  }
  FlexConfig group;
  group.mainAxisSize = MainAxisSize::min;
  ViewList column;
  if (leading) column.push_back(makeView<Padding>(EdgeInsets{0, 8, 0, 8}, leading));
  // Expanded claims the free height, which pushes the trailing view to the bottom and gives Align
  // the room in which groupAlignment has an effect. The group itself keeps its minimum height, or
  // there would be nothing to align.
  column.push_back(makeView<Expanded>(makeView<Align>(Alignment{0, align}, makeView<Column>(items, group))));
  if (trailing) column.push_back(trailing);
  ViewRef rail = makeView<SizedBox>(extended ? extendedWidth : width, std::nullopt,
                                    makeView<Padding>(EdgeInsets{0, 8, 0, 8}, makeView<Column>(column)));
  auto surface = std::make_shared<Material>(rail, MaterialType::canvas);
  surface->color = backgroundColor.value_or(scheme.surface());
  surface->elevation = AppBar::usable(elevation.value_or(0.0), 0.0);
  return surface;
}

}  // namespace quillon
