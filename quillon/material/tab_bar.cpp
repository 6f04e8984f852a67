/*
 * Draws a row of tabs above a thin divider, with a line under the selected tab. If build finds a
 * tab controller, it wraps the bar's builder in an AnimatedBuilder that listens to it: a tap calls
 * animateTo, and the controller's notification then redraws the bar with its current index.
 * Without a controller the bar is built directly, marks the first tab and ignores taps. The height
 * that preferredSize reports has to match what build lays out, so both derive the indicator weight
 * in the same way.
 */
#include "quillon/material/tab_bar.h"

#include <algorithm>
#include <cmath>

#include "quillon/material/app_bar.h"
#include "quillon/material/tab_controller.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// A scrollable bar starts its tabs this far in, past the leading edge.
constexpr double kStartOffset = 52.0;

// The bar's settings with theme defaults filled in, worked out once per build and shared by all
// its tabs.
struct TabBarLook {
  Color indicator;
  Color selectedLabel;
  Color unselectedLabel;
  TextStyle selectedStyle;
  TextStyle unselectedStyle;
  EdgeInsets labelPadding;
  double weight;
};

ViewRef tabAt(const TabBar& bar, const TabBarLook& look, size_t i, int selected,
              const std::shared_ptr<TabController>& controller) {
  const bool isSelected = int(i) == selected;
  const Color color = isSelected ? look.selectedLabel : look.unselectedLabel;
  // The colour is merged last, so the label colour wins over one set inside the label style.
  const TextStyle style =
      (isSelected ? look.selectedStyle : look.unselectedStyle).merge(TextStyle{.color = color});
  ViewRef content =
      makeView<DefaultTextStyle>(style, makeView<IconTheme>(IconThemeData{color, 24.0, 1.0}, bar.tabs[i]),
                                 std::nullopt, false, TextOverflow::ellipsis, 1);
  content = makeView<Padding>(look.labelPadding, makeView<Center>(content));
  // Unselected tabs keep a transparent line of the same height, so labels don't shift when the
  // selection moves.
  ViewRef line = makeView<SizedBox>(std::nullopt, look.weight,
                                    makeView<ColoredBox>(isSelected ? look.indicator : Color(0x00000000)));
  // With a weight of 2 the tab is 48 high: the line takes 2 and the expanded content gets the
  // remaining 46.
  auto tab = std::make_shared<InkWell>(
      makeView<SizedBox>(std::nullopt, TabBar::kTabHeight + look.weight,
                         makeView<Column>(ViewList{makeView<Expanded>(content), line})));
  // The closure shares ownership of the controller, so it stays alive as long as the tab can be
  // tapped.
  if (controller) tab->onTap = [controller, i] { controller->animateTo(int(i)); };
  return tab;
}

}  // namespace

Size TabBar::preferredSize() const {
  const double weight = AppBar::usable(indicatorWeight, 2.0);
  const EdgeInsets pad = padding.value_or(EdgeInsets{});
  // With a weight of 2 and padding of 4 above and below, the height is 46 + 2 + 4 + 4 = 56.
  return {kInfinity, kTabHeight + weight + pad.top + pad.bottom};
}

ViewRef TabBar::build(BuildContext& context) const {
  std::shared_ptr<TabController> controller = DefaultTabController::maybeOf(context);
  // The builder runs again after this call has returned, so it holds a shared pointer to the view
  // instead of a bare this.
  auto me = std::static_pointer_cast<const TabBar>(self());
  auto buildBar = [me, controller](BuildContext& inner, const ViewRef&) -> ViewRef {
    const TabBar& bar = *me;
    const ThemeData& theme = Theme::of(inner);
    const ColorScheme& scheme = theme.colorScheme;
    // Styles are layered over titleSmall. An unselected label without a style of its own takes the
    // selected label's style, though not its colour setting.
    TabBarLook look{bar.indicatorColor.value_or(scheme.primary()),
                    bar.labelColor.value_or(scheme.primary()),
                    bar.unselectedLabelColor.value_or(scheme.onSurfaceVariant()),
                    theme.textTheme.titleSmall.merge(bar.labelStyle.value_or(TextStyle{})),
                    theme.textTheme.titleSmall.merge(
                        bar.unselectedLabelStyle.value_or(bar.labelStyle.value_or(TextStyle{}))),
                    bar.labelPadding.value_or(EdgeInsets{16, 0, 16, 0}),
                    AppBar::usable(bar.indicatorWeight, 2.0)};
    const int selected = controller ? controller->index() : 0;
    const TabAlignment alignment =
        bar.tabAlignment.value_or(bar.isScrollable ? TabAlignment::startOffset : TabAlignment::fill);
    // A scrollable bar asked to fill is laid out from the start instead, since its width has no
    // bound to divide among expanded tabs.
    const bool fill = !bar.isScrollable && alignment == TabAlignment::fill;
    ViewList tabs;
    for (size_t i = 0; i < bar.tabs.size(); ++i) {
      ViewRef tab = tabAt(bar, look, i, selected, controller);
      tabs.push_back(fill ? makeView<Expanded>(tab) : tab);
    }
    FlexConfig row;
    row.mainAxisSize = fill ? MainAxisSize::max : MainAxisSize::min;
    ViewRef strip = makeView<Row>(tabs, row);
    // The offset goes inside the scroll view, so it scrolls away with the tabs. A fixed bar given
    // this alignment just starts at the left edge.
    if (alignment == TabAlignment::startOffset && bar.isScrollable)
      strip = makeView<Padding>(EdgeInsets{kStartOffset, 0, 0, 0}, strip);
    if (bar.isScrollable) {
      auto scroll = std::make_shared<SingleChildScrollView>(strip);
      scroll->scrollDirection = Axis::horizontal;
      strip = scroll;
    }
    if (!fill)
      strip = makeView<Align>(
          alignment == TabAlignment::center ? Alignment::center() : Alignment::centerLeft(), strip);
    const double dividerHeight = AppBar::usable(bar.dividerHeight.value_or(1.0), 1.0);
    StackParentData bottom;
    // Pins the divider to the bottom edge across the full width.
    bottom.left = bottom.right = bottom.bottom = 0.0;
    bottom.height = dividerHeight;
    ViewList layers;
    if (dividerHeight > 0)
      layers.push_back(makeView<Positioned>(
          bottom, makeView<ColoredBox>(bar.dividerColor.value_or(scheme.outlineVariant()))));
    // Added after the divider, so the selected tab's line covers it where they overlap.
    layers.push_back(strip);
    // Padding goes outside the fixed height, as preferredSize counts it.
    return makeView<Padding>(
        bar.padding.value_or(EdgeInsets{}),
        makeView<SizedBox>(std::nullopt, kTabHeight + look.weight, makeView<Stack>(layers)));
  };
  if (!controller) return buildBar(context, nullptr);
  return makeView<AnimatedBuilder>(controller, buildBar);
}

}  // namespace quillon
