/*
 * Builds the layer between a route and the page below: a detector that fills its space, with a
 * coloured box only when there is something to see. The animated form rebuilds that barrier as its
 * animation changes.
 */
#include "quillon/navigation/modal_barrier.h"

#include <algorithm>

#include "quillon/transitions/animated_view.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef ModalBarrier::build(BuildContext&) const {
  ViewRef fill = color && !color->isTransparent() ? makeView<ColoredBox>(*color) : nullptr;
  auto detector = std::make_shared<GestureDetector>(makeView<ConstrainedBox>(BoxConstraints::expand(), fill));
  // Opaque even when nothing is painted: the barrier is what keeps taps from the page below.
  detector->behavior = HitTestBehavior::opaque;
  // Without a tap handler the barrier still absorbs the tap.
  if (dismissible == BarrierDismissible::yes) {
    auto dismiss = onDismiss;
    detector->onTap = [dismiss] {
      if (dismiss) dismiss();
    };
  }
  return detector;
}

ViewRef AnimatedModalBarrier::build(BuildContext&) const {
  const auto c = color;
  const auto dismissibleNow = dismissible;
  const auto dismiss = onDismiss;
  const AnimationRef<double> a = animation;
  return std::make_shared<AnimatedBuilder>(a, [a, c, dismissibleNow, dismiss](BuildContext&, const ViewRef&) {
    std::optional<Color> shown;
    // An alpha of 138 at an animation value of 0.5 is drawn as 69. The clamp holds back curves
    // that overshoot.
    if (c) shown = c->withAlpha(int(std::lround(c->alpha() * std::clamp(a->value(), 0.0, 1.0))));
    return makeView<ModalBarrier>(shown, dismissibleNow, dismiss);
  });
}

}  // namespace quillon
