/*
 * Fades a colour wash in and out over a box by driving its opacity from one animation. Each tick
 * asks the layer to repaint, and paintFeature() reads the current opacity; once a fade-out ends,
 * the highlight disposes itself.
 */
#include "quillon/theme/ink_highlight.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

InkHighlight::InkHighlight(RenderInkFeatures& controller, RenderBox& referenceBox, Color color, BoxShape shape,
                           std::optional<BorderRadius> borderRadius, FrameDuration fadeDuration)
    : InkFeature(controller, referenceBox), color_(color), shape_(shape), borderRadius_(borderRadius),
      alphaController_(animationScheduler(), fadeDuration) {
  tick_ = alphaController_.addListener([this] { repaint(); });
  alphaController_.onStatusChanged = [this](AnimationStatus s) {
    // Checking active_ keeps a highlight that was activated again from being dropped.
    if (s == AnimationStatus::dismissed && !active_) dispose();
  };
  alphaController_.forward();
}

InkHighlight::~InkHighlight() {
  // Cleared before stopping, so no status change can call dispose() during destruction.
  alphaController_.onStatusChanged = nullptr;
  alphaController_.stop();
}

void InkHighlight::activate() {
  active_ = true;
  alphaController_.forward();
}

void InkHighlight::deactivate() {
  active_ = false;
  alphaController_.reverse();
}

// The colour's own alpha is the ceiling: 31 at half fade gives 15.5, rounded to 16.
int InkHighlight::alpha() const { return int(std::lround(color_.alpha() * alphaController_.value())); }

void InkHighlight::paintFeature(Canvas& canvas, const Matrix4& transform) {
  const int a = alpha();
  if (a == 0) return;
  canvas.save();
  canvas.transform(transform);
  const Rect box = Rect::fromOffsetSize({}, referenceBox().size());
  const Paint paint = Paint::fill(color_.withAlpha(a));
  if (shape_ == BoxShape::circle)
    canvas.drawCircle(box.center(), box.size().shortestSide() / 2.0, paint);
  else if (borderRadius_)
    canvas.drawRRect(borderRadius_->toRRect(box), paint);
  else
    canvas.drawRect(box, paint);
  canvas.restore();
}

}  // namespace quillon
