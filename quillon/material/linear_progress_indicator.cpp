/*
 * Draws a horizontal progress bar that either fills to a fraction or sweeps a segment along its
 * track. The state owns an animation controller only while no value is given; its listener calls
 * setState, and the rebuild hands the controller's value to a new painter as the phase. The
 * painter works from its constructor arguments alone, so build must clamp the fraction before
 * passing it on.
 */
#include "quillon/material/linear_progress_indicator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "quillon/animation/animation_controller.h"
#include "quillon/material/app_bar.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class LinearPainter : public CustomPainter {
 public:
  LinearPainter(std::optional<double> value, double phase, Color bar, Color track, BorderRadius radius)
      : value_(value), phase_(phase), bar_(bar), track_(track), radius_(radius) {}
  void paint(Canvas& canvas, Size size) override {
    const Rect whole = Rect::fromLTWH(0, 0, size.width, size.height);
    canvas.save();
    // The clip rounds the bar together with the track, so the bar needs no corner handling.
    canvas.clipRRect(radius_.toRRect(whole));
    canvas.drawRect(whole, Paint::fill(track_));
    double start = 0, end = 0;
    if (value_) {
      end = size.width * *value_;
    } else {
      // A segment a third of the track long runs from before the start to past the end.
      const double length = size.width / 3;
      // On a 300 wide track the segment is 100 long: phase 0 gives -100 to 0, phase 0.5 gives 100
      // to 200, phase 1 gives 300 to 400. Both ends are out of sight, so the repeat shows no jump.
      start = -length + (size.width + length) * phase_;
      end = start + length;
    }
    if (end > start)
      canvas.drawRect(Rect::fromLTRB(std::max(0.0, start), 0, std::min(size.width, end), size.height),
                      Paint::fill(bar_));
    canvas.restore();
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& o = static_cast<const LinearPainter&>(old);
    return o.value_ != value_ || o.phase_ != phase_ || o.bar_ != bar_ || o.track_ != track_ ||
           o.radius_ != radius_;
  }

 private:
  std::optional<double> value_;
  double phase_;
  Color bar_;
  Color track_;
  BorderRadius radius_;
};

class LinearProgressIndicatorState : public StateOf<LinearProgressIndicator> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const View&) override { follow(); }
  void dispose() override { stop(); }
  ViewRef build(BuildContext& context) override {
    const LinearProgressIndicator& v = view();
    const ThemeData& theme = Theme::of(context);
    std::optional<double> fraction = v.value;
    // Clamping would let NaN through, so non-finite values become 0 instead; 1.4 becomes 1.
    if (fraction) fraction = std::isfinite(*fraction) ? std::clamp(*fraction, 0.0, 1.0) : 0.0;
    const double height = AppBar::usable(v.minHeight.value_or(LinearProgressIndicator::kDefaultHeight),
                                         LinearProgressIndicator::kDefaultHeight);
    auto painter = std::make_shared<LinearPainter>(
        fraction, controller_ ? controller_->value() : 0.0, v.color.value_or(theme.colorScheme.primary()),
        v.backgroundColor.value_or(theme.colorScheme.secondaryContainer()),
        v.borderRadius.value_or(BorderRadius::zero()));
    return makeView<ConstrainedBox>(BoxConstraints{0, kInfinity, height, kInfinity},
                                    makeView<SizedBox>(kInfinity, height, makeView<CustomPaint>(painter)));
  }

 private:
  // Only an indicator without a value animates.
  void follow() {
    // Runs after each view update too, so an existing controller is kept and the sweep does not
    // restart.
    if (view().value) {
      stop();
    } else if (!controller_) {
      controller_ =
          std::make_shared<AnimationController>(animationScheduler(), std::chrono::milliseconds(1800));
      listener_ = controller_->addListener([this] { setState(); });
      controller_->repeat();
    }
  }
  void stop() {
    // Dispose can come after follow has already stopped the animation.
    if (!controller_) return;
    controller_->stop();
    // The listener captures this, so its handle is dropped before the state goes away.
    listener_ = {};
    controller_.reset();
  }
  std::shared_ptr<AnimationController> controller_;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<State> LinearProgressIndicator::createState() const {
  return std::make_unique<LinearProgressIndicatorState>();
}

}  // namespace quillon
