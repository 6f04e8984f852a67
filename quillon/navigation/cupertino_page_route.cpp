/*
 * Moves a page with two nested slides: the inner one brings it in on its own animation, the outer
 * one shifts it aside as the next page covers it. The reading direction mirrors both.
 */
#include "quillon/navigation/cupertino_page_route.h"

#include "quillon/transitions/slide_transition.h"
#include "quillon/views/media_query.h"

namespace quillon {

ViewRef CupertinoPageRoute::buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                                             const AnimationRef<double>& secondaryAnimation, ViewRef child) {
  const double towardsStart = Directionality::of(context) == TextDirection::rtl ? -1.0 : 1.0;
  auto in = std::make_shared<CurvedAnimationOf>(animation, curveRef(CurveKind::linearToEaseOut),
                                                curveRef(CurveKind::easeInToLinear));
  // Left to right, a curved t of 0.25 leaves the page 0.75 of its width to the right; right to
  // left, the same distance to the left.
  auto position = mapAnimation<Offset>(in, [towardsStart](double t) { return Offset{towardsStart * (1.0 - t), 0.0}; });
  // The page covered by the next one moves a third of the way out.
  auto covered = mapAnimation<Offset>(secondaryAnimation,
                                      [towardsStart](double t) { return Offset{-towardsStart * t / 3.0, 0.0}; });
  return std::make_shared<SlideTransition>(covered, std::make_shared<SlideTransition>(position, std::move(child)));
}

}  // namespace quillon
