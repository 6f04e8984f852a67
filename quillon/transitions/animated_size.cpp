/*
 * Hands the view's settings to the render object that runs the animation, at creation and again on
 * update.
 */
#include "quillon/transitions/animated_size.h"

#include "quillon/transitions/render_animated_size.h"

namespace quillon {

std::unique_ptr<RenderObject> AnimatedSize::createRenderObject(BuildContext&) const {
  // The scheduler is passed at creation and not updated later.
  return std::make_unique<RenderAnimatedSize>(animationScheduler(), duration, curve, alignment, clipBehavior);
}

void AnimatedSize::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderAnimatedSize&>(r);
  box.setDuration(duration);
  box.setCurve(curve);
  box.setAlignment(alignment);
  box.setClip(clipBehavior);
}

}  // namespace quillon
