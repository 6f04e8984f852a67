/*
 * Draws a circle that grows from a touch point under one animation and fades under another. Ticks
 * of either ask for a repaint, which reads the current radius and opacity. Both confirm() and
 * cancel() start the fade, and its completion disposes the splash.
 */
#include "quillon/theme/ink_splash.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {
namespace {

// Far enough to cover the box from the touch point.
double coveringRadius(Size size, Offset position) {
  // The farthest corner decides: in a 100 by 50 box touched at (20, 10), that is (100, 50), about
  // 89.4 away.
  const double d1 = (position - Offset{0, 0}).distance();
  const double d2 = (position - Offset{size.width, 0}).distance();
  const double d3 = (position - Offset{0, size.height}).distance();
  const double d4 = (position - Offset{size.width, size.height}).distance();
  return std::max({d1, d2, d3, d4});
}

}  // namespace

// The target radius is fixed here, so a later change of the box's size does not alter it.
InkSplash::InkSplash(RenderInkFeatures& controller, RenderBox& referenceBox, Offset position, Color color,
                     InkContainment containment, std::optional<double> radius, std::optional<BorderRadius> borderRadius)
    : InkFeature(controller, referenceBox), position_(position), color_(color), containment_(containment),
      borderRadius_(borderRadius),
      targetRadius_(radius.value_or(coveringRadius(referenceBox.size(), position))),
      radiusController_(animationScheduler(), kUnconfirmedDuration),
      alphaController_(animationScheduler(), kFadeDuration) {
  radiusTick_ = radiusController_.addListener([this] { repaint(); });
  alphaTick_ = alphaController_.addListener([this] { repaint(); });
  alphaController_.onStatusChanged = [this](AnimationStatus s) {
    if (s == AnimationStatus::completed) dispose();
  };
  radiusController_.forward();
}

InkSplash::~InkSplash() {
  alphaController_.onStatusChanged = nullptr;
  radiusController_.stop();
  alphaController_.stop();
}

void InkSplash::confirm() {
  const double remaining = targetRadius_ * (1.0 - radiusController_.value());
  // With a target of 100 and a quarter grown, 75 pixels remain and take 75 ms. Less than one pixel
  // would floor to zero, so the duration is held to at least 1 ms.
  const auto ms = std::max<long>(1, long(std::floor(remaining / kConfirmedVelocity)));
  radiusController_.animateTo(1.0, std::chrono::milliseconds(ms));
  alphaController_.forward();
}

// The radius animation is left running, so the circle keeps growing while it fades.
void InkSplash::cancel() { alphaController_.forward(); }

double InkSplash::radius() const { return targetRadius_ * radiusController_.value(); }

int InkSplash::alpha() const { return int(std::lround(color_.alpha() * (1.0 - alphaController_.value()))); }

// A splash let out of its box reaches as far as its full radius.
Rect InkSplash::paintBounds() const {
  if (containment_ == InkContainment::contained) return InkFeature::paintBounds();
  // Uses the target radius, not the current one, so the area recorded at one paint still covers
  // the larger circle of the next.
  return Rect{position_.dx - targetRadius_, position_.dy - targetRadius_, position_.dx + targetRadius_,
              position_.dy + targetRadius_};
}

void InkSplash::paintFeature(Canvas& canvas, const Matrix4& transform) {
  const int a = alpha();
  if (a == 0 || radius() <= 0) return;
  canvas.save();
  canvas.transform(transform);
  if (containment_ == InkContainment::contained) {
    const Rect box = Rect::fromOffsetSize({}, referenceBox().size());
    if (borderRadius_) canvas.clipRRect(borderRadius_->toRRect(box));
    else canvas.clipRect(box);
  }
  canvas.drawCircle(position_, radius(), Paint::fill(color_.withAlpha(a)));
  canvas.restore();
}

}  // namespace quillon
