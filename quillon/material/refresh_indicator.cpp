/*
 * Scroll notifications from the child are turned into a pull distance and a mode, and a spinner is
 * drawn over the child from the two. The handler moves the mode from idle to drag, to armed once
 * the pull reaches the threshold, and to refresh when the scroll ends while armed. Finishing
 * resets mode and pull together, either when the refresh reports it is done or when the pull ends
 * too early. Building reads this state and the last viewport extent and changes none of it.
 */
#include "quillon/material/refresh_indicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/async/lifetime.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/scrolling/scroll_notification.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

constexpr double kArmFraction = 0.25;  // of the scrollable's extent
constexpr double kIndicatorSize = 40.0;

class RefreshSpinnerPainter : public CustomPainter {
 public:
  RefreshSpinnerPainter(Color color, Color background, double strokeWidth, double progress)
      : color_(color), background_(background), strokeWidth_(strokeWidth), progress_(progress) {}
  void paint(Canvas& canvas, Size size) override {
    const Offset center{size.width / 2, size.height / 2};
    canvas.drawCircle(center, size.width / 2, Paint::fill(background_));
    // The ring runs 10 inside the disc's edge: in a 40 wide box the disc's radius is 20 and the
    // ring's is 10.
    const double r = size.width / 2 - 10;
    const Rect oval = Rect::fromLTWH(center.dx - r, center.dy - r, 2 * r, 2 * r);
    // The arc starts at twelve o'clock; a progress of 0.8 sweeps 288 degrees.
    canvas.drawArc(oval, -std::numbers::pi / 2, 2 * std::numbers::pi * progress_, false, Paint::stroke(color_, strokeWidth_));
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto* o = dynamic_cast<const RefreshSpinnerPainter*>(&old);
    return !o || o->color_ != color_ || o->background_ != background_ || o->strokeWidth_ != strokeWidth_ ||
           o->progress_ != progress_;
  }

 private:
  Color color_;
  Color background_;
  double strokeWidth_;
  double progress_;
};

}  // namespace

// Infinite values also give the fallback, while zero is kept: -3 with a fallback of 40 gives 40.
double RefreshIndicator::sanitize(double value, double fallback) {
  return std::isfinite(value) && value >= 0 ? value : fallback;
}

std::unique_ptr<State> RefreshIndicator::createState() const { return std::make_unique<RefreshIndicatorState>(); }

// Returns false on every path. During a refresh notifications are ignored, so a second pull cannot
// start another one.
bool RefreshIndicatorState::handle(const ScrollNotification& n) {
  // Only the nearest scrollable pulls the indicator.
  if (n.depth != 0 || mode_ == RefreshIndicatorMode::refresh) return false;
  extent_ = n.metrics.viewportDimension;
  // The floor of 1 keeps build() from dividing by zero while the extent is 0; an extent of 600
  // arms at 150.
  const double armAt = std::max(1.0, extent_ * kArmFraction);
  switch (n.kind) {
    case ScrollNotificationKind::overscroll:
      // A negative delta is a pull past the start; overscroll at the far end or without a finger
      // down does not count.
      if (!n.dragging || n.delta >= 0) return false;
      setState([&] {
        // The delta is negative here, so subtracting it lengthens the pull: 130 with a delta of
        // -30 becomes 160.
        dragOffset_ -= n.delta;
        mode_ = dragOffset_ >= armAt ? RefreshIndicatorMode::armed : RefreshIndicatorMode::drag;
      });
      return false;
    case ScrollNotificationKind::update:
      if (mode_ == RefreshIndicatorMode::idle || !n.dragging) return false;
      // Scrolling back into the content takes the pull back.
      setState([&] {
        dragOffset_ = std::max(0.0, dragOffset_ - n.delta);
        mode_ = dragOffset_ >= armAt ? RefreshIndicatorMode::armed : RefreshIndicatorMode::drag;
      });
      return false;
    case ScrollNotificationKind::end:
      if (mode_ == RefreshIndicatorMode::armed) {
        // The mode changes before the callback runs, because onRefresh may call done at once; set
        // afterwards, it would overwrite the idle mode and the spinner would stay.
        setState([&] { mode_ = RefreshIndicatorMode::refresh; });
        // The callback may keep done longer than this state exists, so the token is captured by
        // value and asked before `this` is used.
        const base::LifetimeToken alive = alive_.token();
        auto done = [this, alive] {
          if (alive.alive()) finish();
        };
        if (view().onRefresh) view().onRefresh(context(), done);
        else done();
      } else if (mode_ != RefreshIndicatorMode::idle) {
        finish();
      }
      return false;
    case ScrollNotificationKind::start:
      return false;
  }
  return false;
}

void RefreshIndicatorState::finish() {
  if (!mounted()) return;
  setState([&] {
    mode_ = RefreshIndicatorMode::idle;
    dragOffset_ = 0;
  });
}

ViewRef RefreshIndicatorState::build(BuildContext& context) {
  const RefreshIndicator& v = view();
  ViewRef content = makeView<ScrollNotificationListener>(v.child, [this](const ScrollNotification& n) { return handle(n); });
  StackParentData across;
  across.left = across.right = across.top = 0.0;
  // The same structure in every mode, so the scroll view inside keeps its state while pulled.
  if (mode_ == RefreshIndicatorMode::idle)
    return makeView<Stack>(ViewList{content, makeView<Positioned>(across, SizedBox::shrink())});
  const ThemeData& theme = Theme::of(context);
  const Color color = v.color.value_or(theme.colorScheme.primary());
  const Color background = v.backgroundColor.value_or(theme.colorScheme.surfaceContainerHighest());
  const double displacement = RefreshIndicator::sanitize(v.displacement, 40.0);
  const double edge = RefreshIndicator::sanitize(v.edgeOffset, 0.0);
  const double armAt = std::max(1.0, extent_ * kArmFraction);
  // Must use the same threshold as handle(): a pull of 75 out of 150 gives a progress of 0.4 and
  // half the displacement.
  const double progress = mode_ == RefreshIndicatorMode::refresh ? 0.8 : std::clamp(dragOffset_ / armAt, 0.0, 1.0) * 0.8;
  // While pulled the spinner follows the pull; refreshing it rests at the displacement.
  const double top = edge + (mode_ == RefreshIndicatorMode::refresh ? displacement
                                                                     : std::min(dragOffset_, armAt) / armAt * displacement);
  auto painter = std::make_shared<RefreshSpinnerPainter>(color, background,
                                                         RefreshIndicator::sanitize(v.strokeWidth, 2.5), progress);
  auto spinner = makeView<Align>(Alignment::topCenter(),
                                 makeView<Padding>(EdgeInsets{0, top, 0, 0},
                                                   makeView<CustomPaint>(painter, nullptr, Size{kIndicatorSize, kIndicatorSize})));
  return makeView<Stack>(ViewList{content, makeView<Positioned>(across, spinner)});
}

}  // namespace quillon
