/*
 * Overlays a small marker on a corner of a child: a pill around a label, or a plain dot without
 * one. The marker is built first, then moved by half its size and any extra offset, and last
 * aligned within a layer that covers the child. That layer ignores pointers, so the marker doesn't
 * take touches meant for the child.
 */
#include "quillon/material/badge.h"

#include <cmath>

#include "quillon/material/app_bar.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef Badge::build(BuildContext& context) const {
  ViewRef base = child ? child : makeView<SizedBox>(0.0, 0.0);
  if (!isLabelVisible) return base;
  const ThemeData& theme = Theme::of(context);
  const double large = AppBar::usable(largeSize.value_or(kLargeSize), kLargeSize);
  const double small = AppBar::usable(smallSize.value_or(kSmallSize), kSmallSize);
  BoxDecoration d;
  d.color = backgroundColor.value_or(theme.colorScheme.error());
  ViewRef badge;
  if (label) {
    d.borderRadius = BorderRadius::circular(large / 2);
    // Later merges win, so textColor, or the scheme's color without it, overrides a color set in
    // textStyle.
    const TextStyle style = theme.textTheme.labelSmall.merge(textStyle.value_or(TextStyle{}))
                                .merge(TextStyle{.color = textColor.value_or(theme.colorScheme.onError())});
    ViewRef text = makeView<DefaultTextStyle>(style, makeView<Center>(label), std::nullopt, false);
    badge = makeView<ConstrainedBox>(
        BoxConstraints{large, kInfinity, large, large},
        makeView<DecoratedBox>(d, makeView<Padding>(padding.value_or(EdgeInsets{4, 0, 4, 0}), text)));
  } else {
    d.shape = BoxShape::circle;
    badge = makeView<SizedBox>(small, small, makeView<DecoratedBox>(d));
  }
  const bool rtl = Directionality::of(context) == TextDirection::rtl;
  const Alignment at = alignment.value_or(rtl ? Alignment::topLeft() : Alignment::topRight());
  // The badge straddles its corner: half of it stands outside the child.
  badge = makeView<FractionalTranslation>(Offset{at.x * 0.5, at.y * 0.5}, badge);
  Offset shift = offset.value_or(Offset{});
  if (!std::isfinite(shift.dx)) shift.dx = 0;
  if (!std::isfinite(shift.dy)) shift.dy = 0;
  if (shift != Offset{}) badge = makeView<Transform>(Matrix4::translation(shift.dx, shift.dy), badge);
  // Pinned on four sides, the overlay follows the Stack's size and leaves the base to determine
  // it.
  StackParentData fill;
  fill.left = fill.top = fill.right = fill.bottom = 0.0;
  auto overlay = makeView<Positioned>(fill, makeView<Align>(at, makeView<IgnorePointer>(badge)));
  // Clipping has to stay off, or the part of the badge outside the child would be cut away.
  return makeView<Stack>(ViewList{base, overlay}, AlignmentDirectional::topStart(), StackFit::loose,
                         Clip::none);
}

}  // namespace quillon
