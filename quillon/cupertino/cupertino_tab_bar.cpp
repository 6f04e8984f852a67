/*
 * Builds the bar from the current theme and media data as a hairline over a fixed-height row of
 * equal-width tabs. A tap only passes the tab's index to `onTap`; the highlight moves when the
 * owner rebuilds the bar with a new `currentIndex`.
 */
#include "quillon/cupertino/cupertino_tab_bar.h"

#include "quillon/theme/cupertino_dynamic_color.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

BorderSide CupertinoTabBar::hairlineTopBorder(Brightness brightness) {
  return {brightness == Brightness::dark ? Color(0x29000000) : Color(0x4D000000), 0.0, BorderStyle::solid};
}

ViewRef CupertinoTabBar::build(BuildContext& context) const {
  const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
  const Color active = activeColor.value_or(theme.primaryColor);
  const Color inactive = inactiveColor.value_or(cupertino_colors::inactiveGray.resolve(theme.brightness));
  const MediaQueryData media = MediaQuery::of(context);
  const BorderSide border = topBorder.value_or(hairlineTopBorder(theme.brightness));
  // Width 0 becomes one device pixel: at a pixel ratio of 2 the line is 0.5 logical pixels thick.
  const double lineWidth = border.width > 0 ? border.width : 1.0 / media.devicePixelRatio;

  ViewList tabs;
  for (size_t i = 0; i < items.size(); ++i) {
    const NavigationDestination& item = items[i];
    // An index outside the items matches no tab, so all are drawn inactive.
    const bool isActive = int(i) == currentIndex;
    const Color color = isActive ? active : inactive;
    ViewList column{makeView<IconTheme>(IconThemeData{color, iconSize, 1.0},
                                        isActive && item.selectedIcon ? item.selectedIcon : item.icon)};
    if (!item.label.empty()) {
      auto label =
          std::make_shared<Text>(item.label, theme.tabLabelTextStyle.merge(TextStyle{.color = color}));
      label->maxLines = 1;
      label->overflow = TextOverflow::ellipsis;
      column.push_back(label);
    }
    FlexConfig centered;
    centered.mainAxisAlignment = MainAxisAlignment::center;
    auto tab = std::make_shared<GestureDetector>(makeView<Column>(column, centered));
    // Opaque, so that a tap on the empty space around the icon and label counts too.
    tab->behavior = HitTestBehavior::opaque;
    if (onTap) {
      // The closure holds its own copies of the callback and index, so it needs nothing from this
      // view.
      auto tap = onTap;
      tab->onTap = [tap, i] { tap(int(i)); };
    }
    tabs.push_back(makeView<Expanded>(tab));
  }
  // The bottom inset is added below the row, not taken out of it: with an inset of 34 the row
  // keeps its 50 and the two take 84.
  ViewRef row = makeView<Padding>(EdgeInsets{0, 0, 0, media.padding.bottom},
                                  makeView<SizedBox>(std::nullopt, kBarHeight, makeView<Row>(tabs)));
  ViewList column;
  // A border of another style gets no line and takes up no height.
  if (border.style == BorderStyle::solid)
    column.push_back(makeView<SizedBox>(std::nullopt, lineWidth, makeView<ColoredBox>(border.color)));
  column.push_back(row);
  FlexConfig tight;
  tight.mainAxisSize = MainAxisSize::min;
  return makeView<ColoredBox>(backgroundColor.value_or(theme.barBackgroundColor),
                              makeView<Column>(column, tight));
}

}  // namespace quillon
