/*
 * Builds a centred alert panel of fixed width from optional text and a list of actions. The
 * dialog's build collects text, separators and buttons into one column, choosing a row or a stack
 * for the buttons by their number, then clips and fills the whole with rounded corners. A dialog
 * action styles itself and decides from its handler whether it can be tapped at all.
 */
#include "quillon/cupertino/cupertino_alert_dialog.h"

#include "quillon/layout/intrinsic_box.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// The axis is the direction of the line: a horizontal one fixes its height at 0.5 and leaves the
// width to its parent, a vertical one does the reverse.
ViewRef separator(Axis axis) {
  const ViewRef line = makeView<ColoredBox>(cupertino_alert_colors::separator);
  return axis == Axis::horizontal ? makeView<SizedBox>(std::nullopt, 0.5, line)
                                  : makeView<SizedBox>(0.5, std::nullopt, line);
}

TextStyle actionStyle(bool enabled, bool isDefault, bool destructive) {
  TextStyle style;
  style.fontSize = 17.0;
  // Disabled wins over destructive, so a destructive action without a handler is grey, not red.
  // The weight is chosen independently of both.
  style.color = !enabled      ? cupertino_alert_colors::inactiveGray
                : destructive ? cupertino_alert_colors::destructiveRed
                              : cupertino_alert_colors::systemBlue;
  style.fontWeight = isDefault ? FontWeight{600} : FontWeight::normal();
  return style;
}

}  // namespace

ViewRef CupertinoDialogAction::build(BuildContext&) const {
  BoxConstraints least;
  least.minHeight = kMinHeight;
  ViewRef label = makeView<ConstrainedBox>(
      least, makeView<Padding>(EdgeInsets::all(8.0),
                               makeView<Center>(makeView<DefaultTextStyle>(
                                   actionStyle(bool(onPressed), isDefaultAction, isDestructiveAction),
                                   child ? child : SizedBox::shrink(), TextAlign::center))));
  // Without a handler there is no gesture detector at all, only the greyed label.
  if (!onPressed) return label;
  auto tap = std::make_shared<GestureDetector>(label);
  tap->onTap = onPressed;
  tap->behavior = HitTestBehavior::opaque;
  return tap;
}

ViewRef CupertinoAlertDialog::build(BuildContext&) const {
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;

  ViewList text;
  if (title) {
    TextStyle style;
    style.fontSize = 17.0;
    style.fontWeight = FontWeight{600};
    style.color = colors::black;
    text.push_back(makeView<DefaultTextStyle>(style, title, TextAlign::center));
  }
  if (content) {
    TextStyle style;
    style.fontSize = 13.0;
    style.color = colors::black;
    // Added only between title and content, so content alone starts right at the padding.
    if (title) text.push_back(makeView<SizedBox>(std::nullopt, 2.0));
    text.push_back(makeView<DefaultTextStyle>(style, content, TextAlign::center));
  }
  ViewList parts;
  // With neither title nor content the padded block is dropped, rather than leaving 40 units of
  // empty padding.
  if (!text.empty())
    parts.push_back(
        makeView<Padding>(EdgeInsets::fromLTRB(16.0, 20.0, 16.0, 20.0), makeView<Column>(text, column)));
  if (!actions.empty()) {
    parts.push_back(separator(Axis::horizontal));
    // One or two actions share a row; three or more are stacked at full width.
    if (actions.size() <= 2) {
      ViewList row;
      for (const ViewRef& action : actions) {
        if (!row.empty()) row.push_back(separator(Axis::vertical));
        // Expanded splits the width left by the separator evenly, so a single action fills the
        // row.
        row.push_back(makeView<Expanded>(action));
      }
      FlexConfig side;
      side.crossAxisAlignment = CrossAxisAlignment::stretch;
      // Stretching across a row needs a known height, which the vertical separator does not have.
      // IntrinsicHeight supplies that of the tallest child, so both buttons and the line between
      // them match.
      parts.push_back(makeView<IntrinsicHeight>(makeView<Row>(row, side)));
    } else {
      ViewList stacked;
      for (const ViewRef& action : actions) {
        if (!stacked.empty()) stacked.push_back(separator(Axis::horizontal));
        stacked.push_back(action);
      }
      // Reuses the outer column settings, so the buttons stretch to the panel width and the stack
      // is only as tall as its content.
      parts.push_back(makeView<Column>(stacked, column));
    }
  }
  BoxDecoration panel;
  panel.color = cupertino_alert_colors::panel;
  // Must match the clip radius below, or the fill and the cut corners would differ.
  panel.borderRadius = BorderRadius::circular(kRadius);
  // The width is fixed and the height left open, so longer text makes the panel taller.
  return makeView<Center>(makeView<SizedBox>(
      kWidth, std::nullopt,
      makeView<ClipRRect>(BorderRadius::circular(kRadius),
                          makeView<DecoratedBox>(panel, makeView<Column>(parts, column)))));
}

}  // namespace quillon
