#include "quillon/scrolling/scroll_view.h"

#include "quillon/scrolling/sliver_list_views.h"
#include "quillon/slivers/sliver_views.h"

namespace quillon {

ViewRef ScrollView::build(BuildContext& context) const {
  const AxisDirection direction = scrollDirection == Axis::vertical ? (reverse ? AxisDirection::up : AxisDirection::down)
                                                                    : (reverse ? AxisDirection::left : AxisDirection::right);
  ViewList slivers = buildSlivers(context);
  if (padding)
    for (ViewRef& sliver : slivers) sliver = makeView<SliverPadding>(*padding, sliver);
  const double cache = cacheExtent;
  const bool wrap = shrinkWrap;
  const Clip clip = clipBehavior;
  auto scrollable = std::make_shared<Scrollable>([direction, slivers = std::move(slivers), cache, wrap, clip](
                                                     BuildContext&, const std::shared_ptr<ScrollPosition>& position) {
    auto viewport = std::make_shared<Viewport>(direction, position, slivers);
    viewport->cacheExtent = cache;
    viewport->shrinkWrap = wrap;
    viewport->clipBehavior = clip;
    return viewport;
  });
  scrollable->axisDirection = direction;
  scrollable->dismissKeyboardOnDrag = dismissKeyboardOnDrag;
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
