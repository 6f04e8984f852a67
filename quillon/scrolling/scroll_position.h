#pragma once

#include <functional>
#include <memory>

#include "base/async/lifetime.h"
#include "quillon/animation/curves.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scheduler/ticker.h"
#include "quillon/scrolling/scroll_metrics.h"
#include "quillon/scrolling/scroll_physics.h"

namespace quillon {

// What is moving a scroll position now.
enum class ScrollActivity { idle, hold, drag, ballistic, driven };

// A motion started or ended, or an edge refused part of a move.
enum class ScrollPositionEvent { start, end, overscroll };

// The offset of one scrollable: its viewport reports the dimensions, the user and code move it,
// and its physics decide edges and flings. Ballistic and animated motions tick on frames.
class ScrollPosition : public ViewportOffset {
 public:
  ScrollPosition(ScrollPhysics::Ref physics, Scheduler& scheduler, double initialPixels = 0.0,
                 AxisDirection axisDirection = AxisDirection::down);
  ~ScrollPosition() override;

  const ScrollPhysics& physics() const { return *physics_; }
  void setPhysics(ScrollPhysics::Ref physics);
  AxisDirection axisDirection() const { return axisDirection_; }
  void setAxisDirection(AxisDirection d) { axisDirection_ = d; }
  ScrollMetrics metrics() const;
  ScrollActivity activity() const { return activity_; }
  // Whether a drag, fling or animation is moving it.
  bool isScrolling() const { return activity_ == ScrollActivity::drag || activity_ == ScrollActivity::ballistic ||
                                    activity_ == ScrollActivity::driven; }
  // Velocity of the running motion (pixels per second).
  double activityVelocity() const { return velocity_; }

  // Moves to `newPixels` as far as the physics allow; returns the part refused by an edge.
  double setPixels(double newPixels);
  // Moves at once (even past an edge; the physics then bring it back) and stops any motion.
  void jumpTo(double pixels) override;
  // Moves to `to` over `duration` along `curve` (a curve that outlives the motion).
  void animateTo(double to, FrameDuration duration, const Curve& curve = curveFor(CurveKind::ease));
  // A wheel or trackpad step: moves by `delta`, never past an edge.
  void pointerScroll(double delta);

  // A pointer is down: any motion stops until it moves (drag) or goes up (release).
  void hold();
  void releaseHold();
  void beginDrag();
  // `delta` along the axis as the pointer moved (positive towards the axis's end moves the content that way).
  void updateDrag(double delta);
  // `velocity` in the scroll direction (pixels per second); slow releases do not fling.
  void endDrag(double velocity);

  // Starts the physics' motion for `velocity`, or settles when they have none.
  void goBallistic(double velocity);
  void goIdle();

  void applyContentDimensions(double minExtent, double maxExtent) override;

  // Told of each event, with the refused part for an overscroll (negative past the start).
  std::function<void(ScrollPositionEvent, double overscroll)> onEvent;

 protected:
  // Sets pixels and tells listeners when they changed.
  void forcePixels(double pixels);

 private:
  void startTicker();
  void stopTicker();
  void tick(FrameDuration elapsed);
  void beginActivity(ScrollActivity activity);

  ScrollPhysics::Ref physics_;
  Scheduler& scheduler_;
  AxisDirection axisDirection_;
  ScrollActivity activity_ = ScrollActivity::idle;
  double velocity_ = 0;
  std::unique_ptr<ScrollSimulation> simulation_;
  // An animation to a target.
  double drivenFrom_ = 0, drivenTo_ = 0;
  FrameDuration drivenDuration_{0};
  const Curve* drivenCurve_ = nullptr;
  Ticker ticker_;
  bool settleScheduled_ = false;
  base::Lifetime alive_;
};

}  // namespace quillon
