/*
 * Measures scrolling in pages, one page being the viewport's length times the viewport fraction.
 * The controller creates page positions and turns page numbers into pixels for them. The view's
 * state joins a controller, the physics and a viewport with a single sliver into a Scrollable, and
 * listens to the controller to report page changes. Until the viewport has a length, pages cannot
 * become pixels, so a position holds its wanted page aside.
 */
#include "quillon/scrolling/page_view.h"

#include <cmath>

#include "quillon/scrolling/scrollable.h"
#include "quillon/scrolling/sliver_list_views.h"
#include "quillon/scrolling/viewport.h"

namespace quillon {

PagePosition::PagePosition(ScrollPhysics::Ref physics, Scheduler& scheduler, AxisDirection axisDirection,
                           double viewportFraction, std::optional<double> initialPage, double initialPixels)
    : ScrollPosition(std::move(physics), scheduler, initialPixels, axisDirection),
      viewportFraction_(viewportFraction > 0 ? viewportFraction : 1.0),
      pendingPage_(initialPage) {}

double PagePosition::page() const {
  const double pageExtent = viewportDimension() * viewportFraction_;
  if (pendingPage_ || pageExtent <= 0) return pendingPage_.value_or(0.0);
  // Overscroll is clamped away before dividing. At 300 pixels in a 400 long viewport with fraction
  // 0.5 the page is 1.5. The inner max keeps the upper bound from falling below the lower one,
  // which std::clamp requires.
  return std::clamp(pixels(), minScrollExtent(), std::max(minScrollExtent(), maxScrollExtent())) / pageExtent;
}

void PagePosition::applyViewportDimension(double dimension) {
  const double oldDimension = viewportDimension();
  const bool resized = !hasViewportDimension() || oldDimension != dimension;
  // Read before the base class stores the new dimension, since pixels only mean a page at the old
  // one. With fraction 1, 800 pixels at length 400 is page 2, which becomes 1200 pixels at length
  // 600.
  const double keep = pendingPage_ ? *pendingPage_ : oldDimension > 0 ? pixels() / (oldDimension * viewportFraction_) : 0.0;
  ScrollPosition::applyViewportDimension(dimension);
  // A page still pending outlasts a layout of length zero and is applied at the first real one.
  if (!resized || dimension <= 0) return;
  pendingPage_.reset();
  // The same page stays in view at the new size.
  setPixelsQuietly(keep * dimension * viewportFraction_);
}

double PageController::page() const {
  if (PagePosition* p = pagePosition()) return p->page();
  return initialPage_;
}

void PageController::jumpToPage(int page) {
  for (const auto& p : positions())
    if (auto* pp = dynamic_cast<PagePosition*>(p.get())) pp->jumpTo(pp->pixelsForPage(page));
}

void PageController::animateToPage(int page, FrameDuration duration, const Curve& curve) {
  for (const auto& p : positions())
    if (auto* pp = dynamic_cast<PagePosition*>(p.get())) pp->animateTo(pp->pixelsForPage(page), duration, curve);
}

void PageController::nextPage(FrameDuration duration, const Curve& curve) {
  // Counts from the nearest page: from 1.4 this goes to page 2, from 1.6 to page 3. The target is
  // not checked against the number of pages here.
  animateToPage(int(std::round(page())) + 1, duration, curve);
}

void PageController::previousPage(FrameDuration duration, const Curve& curve) {
  animateToPage(int(std::round(page())) - 1, duration, curve);
}

std::shared_ptr<ScrollPosition> PageController::createScrollPosition(ScrollPhysics::Ref physics, Scheduler& scheduler,
                                                                     AxisDirection axisDirection,
                                                                     const ScrollPosition* oldPosition) {
  if (oldPosition)
    return std::make_shared<PagePosition>(std::move(physics), scheduler, axisDirection, viewportFraction_, std::nullopt,
                                          oldPosition->pixels());
  return std::make_shared<PagePosition>(std::move(physics), scheduler, axisDirection, viewportFraction_,
                                        double(initialPage_), 0.0);
}

namespace {

class PageViewState : public StateOf<PageView> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const View& oldView) override {
    if (static_cast<const PageView&>(oldView).controller != view().controller) listen();
  }
  void dispose() override { listener_.reset(); }

  ViewRef build(BuildContext&) override {
    const PageView& v = view();
    const AxisDirection direction = v.scrollDirection == Axis::vertical
                                        ? (v.reverse ? AxisDirection::up : AxisDirection::down)
                                        : (v.reverse ? AxisDirection::left : AxisDirection::right);
    const double fraction = controller().viewportFraction();
    ScrollPhysics::Ref edges = v.physics ? v.physics : defaultScrollPhysics();
    // The builder below captures copies, so it does not depend on this view object staying alive.
    SliverChildBuilderDelegate delegate = v.delegate;
    const Clip clip = v.clipBehavior;
    auto scrollable = std::make_shared<Scrollable>(
        [direction, delegate, fraction, clip](BuildContext&, const std::shared_ptr<ScrollPosition>& position) {
          auto viewport = std::make_shared<Viewport>(
              direction, position, ViewList{std::make_shared<SliverFillViewport>(delegate, fraction)});
          // Pages next to the shown one are not built in advance.
          viewport->cacheExtent = 0;
          viewport->clipBehavior = clip;
          return viewport;
        });
    scrollable->axisDirection = direction;
    scrollable->controller = controllerRef();
    scrollable->physics = v.pageSnapping ? std::make_shared<PageScrollPhysics>(fraction, edges) : edges;
    return scrollable;
  }

 private:
  // The view's own controller is made at first need and then kept, so changing to a given
  // controller and back finds the same one again.
  std::shared_ptr<PageController> controllerRef() {
    if (view().controller) return view().controller;
    if (!own_) own_ = std::make_shared<PageController>();
    return own_;
  }
  PageController& controller() { return *controllerRef(); }

  void listen() {
    std::shared_ptr<PageController> c = controllerRef();
    lastPage_ = c->initialPage();
    listener_ = c->addListener([this] {
      // The controller can notify many times during one scroll; comparing rounded pages reports a
      // move from page 0 to 1 once, when it reaches 0.5.
      const int page = int(std::round(controller().page()));
      if (page == lastPage_) return;
      lastPage_ = page;
      if (view().onPageChanged) view().onPageChanged(page);
    });
  }

  std::shared_ptr<PageController> own_;
  ListenerHandle listener_;
  int lastPage_ = 0;
};

}  // namespace

std::unique_ptr<State> PageView::createState() const { return std::make_unique<PageViewState>(); }

}  // namespace quillon
