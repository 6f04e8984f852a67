/*
 * Lays out one tile per destination in a row and places the row on a material surface. The bar's
 * type, given or derived from the item count, sets the defaults for colour and labels and how the
 * tiles share the width. Selection is worked out from currentIndex on each build, so a tap only
 * calls the handler; the highlight moves once the owner supplies a new index.
 */
#include "quillon/material/bottom_navigation_bar.h"

#include <algorithm>

#include "quillon/material/app_bar.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/text_views.h"

namespace quillon {

BottomNavigationBarType BottomNavigationBar::effectiveType() const {
  return type.value_or(items.size() <= 3 ? BottomNavigationBarType::fixed
                                         : BottomNavigationBarType::shifting);
}

ViewRef BottomNavigationBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // Besides the default colour and labels this decides the flex shares: in a shifting bar 360 wide
  // with four items, the shares 3, 2, 2, 2 give the selected tile 120 and the others 80.
  const bool shifting = effectiveType() == BottomNavigationBarType::shifting;
  const Color selected =
      selectedItemColor.value_or(shifting ? theme.colorScheme.onSurface() : theme.colorScheme.primary());
  const Color unselected = unselectedItemColor.value_or(theme.colorScheme.onSurfaceVariant());
  const bool showSelected = showSelectedLabels.value_or(true);
  const bool showUnselected = showUnselectedLabels.value_or(!shifting);
  const double icon = AppBar::usable(iconSize, 24.0);
  const double selectedSize = AppBar::usable(selectedFontSize, 14.0);
  const double unselectedSize = AppBar::usable(unselectedFontSize, 12.0);
  const double bottomPad = MediaQuery::of(context).padding.bottom;

  ViewList tiles;
  for (size_t i = 0; i < items.size(); ++i) {
    const NavigationDestination& item = items[i];
    // An index outside the list matches no tile, so nothing is shown as selected.
    const bool isSelected = int(i) == currentIndex;
    const Color color = isSelected ? selected : unselected;
    ViewRef glyph = isSelected && item.selectedIcon ? item.selectedIcon : item.icon;
    ViewList column{makeView<IconTheme>(IconThemeData{color, icon, 1.0},
                                        makeView<SizedBox>(std::nullopt, icon, makeView<Center>(glyph)))};
    if (isSelected ? showSelected : showUnselected) {
      TextStyle style = theme.textTheme.bodySmall.merge(
          TextStyle{.color = color, .fontSize = isSelected ? selectedSize : unselectedSize});
      auto label = std::make_shared<Text>(item.label, style);
      label->maxLines = 1;
      label->overflow = TextOverflow::ellipsis;
      column.push_back(makeView<Padding>(EdgeInsets{0, 2, 0, 0}, label));
    }
    FlexConfig centered;
    centered.mainAxisAlignment = MainAxisAlignment::center;
    centered.mainAxisSize = MainAxisSize::min;
    auto tile = std::make_shared<InkWell>(makeView<Center>(makeView<Column>(column, centered)));
    if (onTap) {
      // The handler is copied, so the closure does not depend on this view staying alive.
      auto tap = onTap;
      tile->onTap = [tap, i] { tap(int(i)); };
    }
    // A shifting bar gives the selected item more room.
    tiles.push_back(makeView<Expanded>(tile, shifting && isSelected ? 3 : 2));
  }
  ViewRef row = makeView<SizedBox>(std::nullopt, kBarHeight, makeView<Row>(tiles));
  // The inset is padded inside the surface, so its colour reaches the bottom edge while the
  // 56-high row stays above the inset.
  auto surface = std::make_shared<Material>(makeView<Padding>(EdgeInsets{0, 0, 0, bottomPad}, row),
                                            MaterialType::canvas);
  surface->color = backgroundColor.value_or(theme.canvasColor);
  surface->surfaceTintColor = Color(0x00000000);
  surface->elevation = AppBar::usable(elevation.value_or(8.0), 8.0);
  surface->shadowColor = theme.colorScheme.shadow();
  return surface;
}

}  // namespace quillon
