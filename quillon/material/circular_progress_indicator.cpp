/*
 * Draws a stroked arc, either for a fixed fraction or as an endless spin. The state runs a
 * repeating controller only while the view has no value; each tick calls setState, and build
 * passes the controller's value to a new painter as its phase. Both initState and didUpdateView go
 * through follow, so setting or clearing the value stops or starts the spin.
 */
#include "quillon/material/circular_progress_indicator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "quillon/animation/animation_controller.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

constexpr double kSize = 36;

class SpinnerPainter : public CustomPainter {
 public:
  SpinnerPainter(double phase, Color color, double strokeWidth, std::optional<double> value)
      : phase_(phase), color_(color), strokeWidth_(strokeWidth), value_(value) {}
  void paint(Canvas& canvas, Size size) override {
    Paint paint;
    paint.color = color_;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = strokeWidth_;
    paint.strokeCap = StrokeCap::round;
    // A stroke straddles its path, so the oval is inset by half the width: a stroke of 4 in a box
    // of 36 leaves an oval 32 wide starting at 2.
    const double inset = strokeWidth_ / 2;
    const Rect oval = Rect::fromLTWH(inset, inset, size.width - strokeWidth_, size.height - strokeWidth_);
    const double turn = 2 * std::numbers::pi;
    if (value_) {
      if (*value_ > 0) canvas.drawArc(oval, -std::numbers::pi / 2, turn * *value_, false, paint);
      return;
    }
    // The arc grows and shrinks while the whole turns.
    const double sweep = turn * (0.1 + 0.6 * (0.5 - 0.5 * std::cos(turn * phase_)));
    // The sweep goes from 10% of a turn at phase 0 to 70% at phase 0.5 and back to 10% at phase 1.
    canvas.drawArc(oval, turn * phase_ * 1.5 - std::numbers::pi / 2, sweep, false, paint);
  }
  // The cast relies on the old painter being a SpinnerPainter. A new field that affects the
  // drawing has to join this comparison, or its changes may not be painted.
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& other = static_cast<const SpinnerPainter&>(old);
    return other.phase_ != phase_ || other.color_ != color_ || other.strokeWidth_ != strokeWidth_ || other.value_ != value_;
  }

 private:
  double phase_;
  Color color_;
  double strokeWidth_;
  std::optional<double> value_;
};

class CircularProgressIndicatorState : public StateOf<CircularProgressIndicator> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const View&) override { follow(); }
  void dispose() override { stop(); }
  ViewRef build(BuildContext& context) override {
    // maybeOf allows for there being no theme above, in which case the fixed colour is used.
    const ThemeData* theme = Theme::maybeOf(context);
    const Color color = view().color.value_or(theme ? theme->colorScheme.primary() : Color(0xFF6750A4));
    std::optional<double> fraction = view().value;
    // A NaN or infinite value becomes 0, not absent, because follow has no controller running
    // while a value is set. 1.3 becomes 1.
    if (fraction) fraction = std::isfinite(*fraction) ? std::clamp(*fraction, 0.0, 1.0) : 0.0;
    const double stroke = std::isfinite(view().strokeWidth) && view().strokeWidth >= 0 ? view().strokeWidth : 4.0;
    return makeView<CustomPaint>(
        std::make_shared<SpinnerPainter>(controller_ ? controller_->value() : 0.0, color, stroke, fraction), nullptr,
        Size{kSize, kSize});
  }

 private:
  // Only an indicator without a value spins.
  void follow() {
    // An update that leaves the value absent keeps the running controller, so the spin does not
    // restart.
    if (view().value) {
      stop();
    } else if (!controller_) {
      controller_ = std::make_shared<AnimationController>(animationScheduler(), std::chrono::milliseconds(1400));
      listener_ = controller_->addListener([this] { setState(); });
      controller_->repeat();
    }
  }
  // Returns early when nothing runs, so dispose can follow an earlier stop. The listener handle is
  // released before the controller it came from.
  void stop() {
    if (!controller_) return;
    controller_->stop();
    listener_ = {};
    controller_.reset();
  }
  std::shared_ptr<AnimationController> controller_;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<State> CircularProgressIndicator::createState() const {
  return std::make_unique<CircularProgressIndicatorState>();
}

}  // namespace quillon
