/*
 * Stacks an icon over a pill whose opacity, not its presence, follows the selection, so that
 * AnimatedOpacity has a value to animate both ways.
 */
#include "quillon/material/navigation_indicator.h"

#include "quillon/painting/box_decoration.h"
#include "quillon/transitions/animated_opacity.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {

ViewRef navigationIndicatorIcon(ViewRef icon, bool selected, Color indicator, FrameDuration duration,
                                Size pill) {
  BoxDecoration d;
  d.color = indicator;
  // Half the height rounds the ends fully: 16 for the default 64 by 32 pill.
  d.borderRadius = BorderRadius::circular(pill.height / 2);
  auto fade = std::make_shared<AnimatedOpacity>(
      selected ? 1.0 : 0.0, makeView<DecoratedBox>(d, makeView<SizedBox>(pill.width, pill.height)));
  fade->duration = duration;
  // The fixed outer size is the same selected or not, so the layout does not shift, and the icon
  // comes second to be painted above the pill.
  return makeView<SizedBox>(
      pill.width, pill.height,
      makeView<Stack>(ViewList{fade, makeView<Center>(std::move(icon))}, AlignmentDirectional::center()));
}

}  // namespace quillon
