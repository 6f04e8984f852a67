#include "quillon/scrolling/scroll_view.h"

#include "quillon/scrolling/sliver_views.h"

namespace quillon {

ViewRef ScrollView::build(BuildContext& context) const {
  const AxisDirection direction = scrollDirection == Axis::vertical ? AxisDirection::down : AxisDirection::right;
  ViewList slivers = buildSlivers(context);
  const double cache = cacheExtent;
  auto scrollable = std::make_shared<Scrollable>(
      [direction, slivers = std::move(slivers), cache](BuildContext&, const std::shared_ptr<ScrollPosition>& position) {
        auto viewport = std::make_shared<Viewport>(direction, position, slivers);
        viewport->cacheExtent = cache;
        return viewport;
      });
  scrollable->axisDirection = direction;
  scrollable->controller = controller;
  scrollable->physics = physics;
  return scrollable;
}

ViewList ListView::buildSlivers(BuildContext&) const {
  if (itemExtent) return {std::make_shared<SliverFixedExtentList>(delegate, *itemExtent)};
  return {std::make_shared<SliverList>(delegate)};
}

ViewList GridView::buildSlivers(BuildContext&) const { return {std::make_shared<SliverGrid>(delegate, gridDelegate)}; }

}  // namespace quillon
