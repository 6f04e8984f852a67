#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/sliver_child_delegate.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A scroll position measured in pages; it keeps its page when the viewport changes size.
class PagePosition : public ScrollPosition {
 public:
  PagePosition(ScrollPhysics::Ref physics, Scheduler& scheduler, AxisDirection axisDirection, double viewportFraction,
               std::optional<double> initialPage, double initialPixels);
  double viewportFraction() const { return viewportFraction_; }
  // The page shown (fractional while moving); the initial page before the viewport is known.
  double page() const;
  double pixelsForPage(double page) const { return page * viewportDimension() * viewportFraction_; }
  void applyViewportDimension(double dimension) override;

 private:
  double viewportFraction_;
  std::optional<double> pendingPage_;
};

// Moves a page view by pages.
class PageController : public ScrollController {
 public:
  explicit PageController(int initialPage = 0, double viewportFraction = 1.0)
      : initialPage_(initialPage), viewportFraction_(viewportFraction) {}
  int initialPage() const { return initialPage_; }
  double viewportFraction() const { return viewportFraction_; }
  // The attached position's page; the initial page before one is attached.
  double page() const;
  void jumpToPage(int page);
  void animateToPage(int page, FrameDuration duration, const Curve& curve = curveFor(CurveKind::ease));
  void nextPage(FrameDuration duration, const Curve& curve = curveFor(CurveKind::ease));
  void previousPage(FrameDuration duration, const Curve& curve = curveFor(CurveKind::ease));

  std::shared_ptr<ScrollPosition> createScrollPosition(ScrollPhysics::Ref physics, Scheduler& scheduler,
                                                       AxisDirection axisDirection,
                                                       const ScrollPosition* oldPosition) override;

 private:
  PagePosition* pagePosition() const { return dynamic_cast<PagePosition*>(position()); }
  int initialPage_;
  double viewportFraction_;
};

// Pages side by side that scroll one at a time: a release settles on the nearest page, or on
// the next one in the direction of a fling.
class PageView : public StatefulView {
 public:
  explicit PageView(SliverChildBuilderDelegate delegate, KeyRef key = nullptr)
      : StatefulView(std::move(key)), delegate(std::move(delegate)) {}
  SliverChildBuilderDelegate delegate;
  Axis scrollDirection = Axis::horizontal;
  // Null: the view keeps a controller of its own, starting at page 0.
  std::shared_ptr<PageController> controller;
  // The physics at the edges and between snaps; null for the platform's usual ones.
  ScrollPhysics::Ref physics;
  bool pageSnapping = true;
  // Page 0 at the end of the axis.
  bool reverse = false;
  Clip clipBehavior = Clip::hardEdge;
  // Called when the page nearest to the viewport's start changes.
  std::function<void(int page)> onPageChanged;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
