#pragma once

#include <memory>

#include "quillon/animation/simulation.h"
#include "quillon/scrolling/scroll_metrics.h"
#include "quillon/scrolling/scroll_simulation.h"

namespace quillon {

// How a scroll position answers the user: how drags move it, where its edges stop it, and what
// motion follows a release. Physics chain: what a kind does not decide is asked of its parent.
class ScrollPhysics {
 public:
  using Ref = std::shared_ptr<const ScrollPhysics>;
  explicit ScrollPhysics(Ref parent = nullptr) : parent_(std::move(parent)) {}
  virtual ~ScrollPhysics() = default;
  const Ref& parent() const { return parent_; }

  // The part of a drag's `offset` that moves the content.
  virtual double applyPhysicsToUserOffset(const ScrollMetrics& metrics, double offset) const;
  // Whether the user may scroll at all (drag, wheel).
  virtual bool shouldAcceptUserOffset(const ScrollMetrics& metrics) const;
  // The part of a move to `value` that an edge refuses (0 when the whole move is allowed).
  virtual double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const;
  // The motion after a release at `velocity` (pixels per second, in the scroll direction); null for none.
  virtual std::unique_ptr<ScrollSimulation> createBallisticSimulation(const ScrollMetrics& metrics,
                                                                      double velocity) const;
  // Where a position that is not being scrolled goes when its content changes size.
  virtual double adjustPositionForNewDimensions(const ScrollMetrics& metrics) const;

  // When a motion counts as settled.
  virtual Tolerance tolerance() const;
  // The spring that brings an offset back into bounds or onto a page.
  virtual SpringDescription spring() const;
  // Releases slower than this do not fling; faster ones are capped.
  static constexpr double kMinFlingVelocity = 50.0;
  static constexpr double kMaxFlingVelocity = 8000.0;

 private:
  Ref parent_;
};

// Stops at the edges; a fling slows by friction and ends at the edge it reaches.
class ClampingScrollPhysics : public ScrollPhysics {
 public:
  using ScrollPhysics::ScrollPhysics;
  double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const override;
  std::unique_ptr<ScrollSimulation> createBallisticSimulation(const ScrollMetrics& metrics,
                                                              double velocity) const override;
};

// Lets the content be pulled past its edges, with growing resistance, and springs it back.
class BouncingScrollPhysics : public ScrollPhysics {
 public:
  using ScrollPhysics::ScrollPhysics;
  double applyPhysicsToUserOffset(const ScrollMetrics& metrics, double offset) const override;
  double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const override;
  std::unique_ptr<ScrollSimulation> createBallisticSimulation(const ScrollMetrics& metrics,
                                                              double velocity) const override;
  double adjustPositionForNewDimensions(const ScrollMetrics& metrics) const override;
};

// The user can never scroll it; only code moves it.
class NeverScrollableScrollPhysics : public ScrollPhysics {
 public:
  using ScrollPhysics::ScrollPhysics;
  bool shouldAcceptUserOffset(const ScrollMetrics&) const override { return false; }
};

// The usual physics of the platform, but scrollable even when the content fits.
class AlwaysScrollableScrollPhysics : public ScrollPhysics {
 public:
  using ScrollPhysics::ScrollPhysics;
  bool shouldAcceptUserOffset(const ScrollMetrics&) const override { return true; }
};

// Settles on whole pages of `viewportFraction` × the viewport: a release springs to the nearest
// page, or to the next one in the direction of a fling.
class PageScrollPhysics : public ScrollPhysics {
 public:
  explicit PageScrollPhysics(double viewportFraction = 1.0, Ref parent = nullptr)
      : ScrollPhysics(std::move(parent)), viewportFraction_(viewportFraction) {}
  std::unique_ptr<ScrollSimulation> createBallisticSimulation(const ScrollMetrics& metrics,
                                                              double velocity) const override;
  // The offset of the page a release at `velocity` settles on.
  double targetPixels(const ScrollMetrics& metrics, double velocity) const;

 private:
  double viewportFraction_;
};

// The platform's usual physics (desktop: clamping).
ScrollPhysics::Ref defaultScrollPhysics();

}  // namespace quillon
