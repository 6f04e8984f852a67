/*
 * Draws a ring of ticks whose brightest one moves round as a repeating one-second animation
 * advances. The state owns the controller; its value changes trigger setState, and build copies
 * the current value into a painter that calls paintTicks. Turning animating on or off starts or
 * stops the controller, while radius and colour are simply read again at the next build.
 */
#include "quillon/cupertino/cupertino_activity_indicator.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "quillon/animation/animation_controller.h"
#include "quillon/cupertino/cupertino_system_colors.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/selection/control_frame.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

constexpr int kTicks = 8;

void paintTicks(Canvas& canvas, Size size, double radius, Color color, double phase) {
  const Offset center{size.width / 2, size.height / 2};
  // Picks the brightest tick: phase 0.3 gives floor(2.4) = 2. The remainder turns a phase of
  // exactly 1 back to tick 0 instead of 8.
  const int head = static_cast<int>(std::floor(phase * kTicks)) % kTicks;
  Paint tick = Paint::stroke(color, radius / 4.5);
  tick.strokeCap = StrokeCap::round;
  for (int i = 0; i < kTicks; ++i) {
    // Spaces the ticks evenly, with tick 0 a quarter turn before the x axis.
    const double angle = 2 * std::numbers::pi * i / kTicks - std::numbers::pi / 2;
    // Ticks fade behind the head as it goes round.
    const int behind = (head - i + kTicks) % kTicks;
    // The head is opaque and the tick furthest behind keeps 0.15. With head 2, tick 5 is (2 - 5 +
    // 8) % 8 = 5 behind, giving 1 - 0.85 * 5 / 7, about 0.39; adding kTicks keeps the remainder
    // from going negative.
    tick.color = color.withOpacity(1.0 - 0.85 * behind / (kTicks - 1));
    const Offset dir{std::cos(angle), std::sin(angle)};
    canvas.drawLine({center.dx + dir.dx * radius * 0.5, center.dy + dir.dy * radius * 0.5},
                    {center.dx + dir.dx * radius, center.dy + dir.dy * radius}, tick);
  }
}

class CupertinoActivityIndicatorState : public StateOf<CupertinoActivityIndicator> {
 public:
  void initState() override {
    controller_ = std::make_shared<AnimationController>(animationScheduler(), std::chrono::seconds(1));
    // The callback captures this, so its handle is kept in listener_ and given up in dispose.
    listener_ = controller_->addListener([this] {
      if (mounted()) setState();
    });
    if (view().animating) controller_->repeat();
  }
  void didUpdateView(const View& oldView) override {
    const bool was = static_cast<const CupertinoActivityIndicator&>(oldView).animating;
    // Without this return, an unrelated change such as a new colour would call repeat again on a
    // running animation.
    if (was == view().animating) return;
    if (view().animating)
      controller_->repeat();
    else
      controller_->stop();
  }
  void dispose() override {
    // Stopping comes first, and the listener handle is released while the controller still exists.
    controller_->stop();
    listener_ = {};
    controller_.reset();
  }
  ViewRef build(BuildContext& context) override {
    const CupertinoActivityIndicator& v = view();
    const Color color = v.color.value_or(resolveCupertinoColor(cupertino_colors::inactiveGray, context));
    // A negative radius is drawn as 0, which keeps the size and stroke width from going negative.
    const double radius = std::max(0.0, v.radius);
    const double phase = controller_->value();
    return makeView<CustomPaint>(
        std::make_shared<FunctionPainter>([radius, color, phase](Canvas& canvas, Size size) {
          paintTicks(canvas, size, radius, color, phase);
        }),
        nullptr, Size{radius * 2, radius * 2});
  }

  const AnimationController& controller() const { return *controller_; }

 private:
  std::shared_ptr<AnimationController> controller_;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<State> CupertinoActivityIndicator::createState() const {
  return std::make_unique<CupertinoActivityIndicatorState>();
}

}  // namespace quillon
