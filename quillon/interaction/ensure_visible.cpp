#include "quillon/interaction/ensure_visible.h"

#include <algorithm>
#include <cmath>

#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_position.h"
#include "quillon/scrolling/scrollable.h"

namespace quillon {

void ensureVisible(BuildContext& context, FrameDuration duration, const Curve& curve) {
  ensureVisible(context, duration, curve, 0.0, ScrollPositionAlignmentPolicy::explicitAlignment);
}

void ensureVisible(BuildContext& context, FrameDuration duration, const Curve& curve, double alignment,
                   ScrollPositionAlignmentPolicy policy) {
  auto* target = dynamic_cast<RenderBox*>(context.findRenderObject());
  if (!target || !target->hasSize()) return;
  BuildContext* from = &context;
  while (ScrollableState* scrollable = ScrollableState::of(*from)) {
    auto* viewportBox = dynamic_cast<RenderBox*>(scrollable->context().findRenderObject());
    const auto& position = scrollable->position();
    if (viewportBox && position) {
      const Offset at = target->localToGlobal({0, 0}, viewportBox);
      const ScrollMetrics metrics = position->metrics();
      double delta = 0;  // how far the box's leading edge is past the viewport's
      switch (position->axisDirection()) {
        case AxisDirection::down: delta = at.dy; break;
        case AxisDirection::up: delta = viewportBox->size().height - (at.dy + target->size().height); break;
        case AxisDirection::right: delta = at.dx; break;
        case AxisDirection::left: delta = viewportBox->size().width - (at.dx + target->size().width); break;
      }
      const bool vertical = axisDirectionToAxis(position->axisDirection()) == Axis::vertical;
      const double room = (vertical ? viewportBox->size().height : viewportBox->size().width) -
                          (vertical ? target->size().height : target->size().width);
      switch (policy) {
        case ScrollPositionAlignmentPolicy::explicitAlignment: delta -= alignment * room; break;
        case ScrollPositionAlignmentPolicy::keepVisibleAtStart: delta = delta < 0 ? delta : 0.0; break;
        case ScrollPositionAlignmentPolicy::keepVisibleAtEnd: delta = delta > room ? delta - room : 0.0; break;
      }
      const double goal = std::clamp(metrics.pixels + delta, metrics.minScrollExtent,
                                     std::max(metrics.minScrollExtent, metrics.maxScrollExtent));
      if (std::isfinite(goal) && std::abs(goal - metrics.pixels) > 1e-9) {
        if (duration.count() <= 0) position->jumpTo(goal);
        else position->animateTo(goal, duration, curve);
      }
    }
    Element* outer = scrollable->context().parent();
    if (!outer) break;
    from = outer;
  }
}

}  // namespace quillon
