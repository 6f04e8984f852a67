/*
 * Each build puts the child in an Align sized by the factor along one axis, within a ClipRect that
 * cuts off the overflow.
 */
#include "quillon/transitions/size_transition.h"

#include <algorithm>

#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef SizeTransition::build(BuildContext&) const {
  // Values below zero count as zero: -0.1 gives 0, while 1.2 stays.
  const double factor = std::max(sizeFactor->value(), 0.0);
  const bool vertical = axis == Axis::vertical;
  const Alignment alignment = vertical ? Alignment{-1.0, axisAlignment} : Alignment{axisAlignment, -1.0};
  auto align = makeView<Align>(alignment, child, vertical ? std::nullopt : std::optional<double>(factor),
                               vertical ? std::optional<double>(factor) : std::nullopt);
  return makeView<ClipRect>(align);
}

}  // namespace quillon
