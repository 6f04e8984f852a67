/*
 * Builds the view tree of a bottom sheet from its optional title, message, actions and cancel
 * button. The sheet's build gathers heading and actions into one list, wraps that in a rounded
 * panel and gives the cancel button a second panel. Absent parts add neither views nor gaps, so
 * the lists are tested for emptiness before spacers and hairlines go in. The buttons are separate
 * views that style their own label and take their own taps.
 */
#include "quillon/cupertino/cupertino_action_sheet.h"

#include "quillon/cupertino/cupertino_alert_dialog.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef panel(ViewList children) {
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  BoxDecoration fill;
  fill.color = cupertino_alert_colors::panel;
  // One radius serves both clip and fill: the clip cuts the children at the corners, the
  // decoration paints the background behind them.
  const BorderRadius radius = BorderRadius::circular(CupertinoActionSheet::kRadius);
  fill.borderRadius = radius;
  return makeView<ClipRRect>(radius,
                             makeView<DecoratedBox>(fill, makeView<Column>(std::move(children), column)));
}

ViewRef hairline() {
  // Only the height is fixed; the width comes from the stretching column around it.
  return makeView<SizedBox>(std::nullopt, 0.5, makeView<ColoredBox>(cupertino_alert_colors::separator));
}

}  // namespace

ViewRef CupertinoActionSheetAction::build(BuildContext&) const {
  TextStyle style;
  style.fontSize = 20.0;
  // Destructive sets only the colour and default only the weight, so a button can be both.
  style.color = isDestructiveAction ? cupertino_alert_colors::destructiveRed : cupertino_alert_colors::systemBlue;
  style.fontWeight = isDefaultAction ? FontWeight{600} : FontWeight::normal();
  BoxConstraints least;
  // A minimum, not a fixed height, so a taller label can make the button grow.
  least.minHeight = kHeight;
  auto tap = std::make_shared<GestureDetector>(makeView<ConstrainedBox>(
      least, makeView<Padding>(EdgeInsets::symmetric(10.0, 16.0),
                               makeView<Center>(makeView<DefaultTextStyle>(
                                   style, child ? child : SizedBox::shrink(), TextAlign::center)))));
  tap->onTap = onPressed;
  tap->behavior = HitTestBehavior::opaque;
  return tap;
}

ViewRef CupertinoActionSheet::build(BuildContext&) const {
  ViewList group;
  ViewList heading;
  if (title) {
    TextStyle style;
    style.fontSize = 13.0;
    style.fontWeight = FontWeight{600};
    style.color = Color(0xFF8F8F8F);
    heading.push_back(makeView<DefaultTextStyle>(style, title, TextAlign::center));
  }
  if (message) {
    TextStyle style;
    style.fontSize = 13.0;
    style.color = Color(0xFF8F8F8F);
    // The gap belongs between title and message, so a message alone gets none.
    if (title) heading.push_back(makeView<SizedBox>(std::nullopt, 4.0));
    heading.push_back(makeView<DefaultTextStyle>(style, message, TextAlign::center));
  }
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  if (!heading.empty())
    group.push_back(makeView<Padding>(EdgeInsets::symmetric(16.0, 14.0), makeView<Column>(heading, column)));
  for (const ViewRef& action : actions) {
    // A line goes before an action only if something is above it. A heading and two actions give
    // heading, line, action, line, action; without the heading the first line is left out.
    if (!group.empty()) group.push_back(hairline());
    group.push_back(action);
  }
  ViewList sheet;
  if (!group.empty()) sheet.push_back(panel(group));
  if (cancelButton) {
    // Separates the two panels; with a cancel button alone there is nothing to separate.
    if (!sheet.empty()) sheet.push_back(makeView<SizedBox>(std::nullopt, kMargin));
    sheet.push_back(panel({cancelButton}));
  }
  return makeView<Padding>(EdgeInsets::all(kMargin), makeView<Column>(sheet, column));
}

}  // namespace quillon
