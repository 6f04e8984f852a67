/*
 * Moves a page in and out with one animation read through separate curves, one for the slide and
 * one for the fade.
 */
#include "quillon/navigation/material_page_route.h"

#include "quillon/transitions/fade_transition.h"
#include "quillon/transitions/lerp.h"
#include "quillon/transitions/slide_transition.h"

namespace quillon {

ViewRef MaterialPageRoute::buildTransitions(BuildContext&, const AnimationRef<double>& animation,
                                            const AnimationRef<double>&, ViewRef child) {
  auto rising = std::make_shared<CurvedAnimationOf>(animation, curveRef(CurveKind::fastOutSlowIn),
                                                    curveRef(CurveKind::easeIn));
  // The offset is a fraction of the page's height: at a curved value of 0.4 the page still sits
  // 0.15 of its height low.
  auto position = mapAnimation<Offset>(rising, [](double t) { return lerpOffset({0.0, 0.25}, {0.0, 0.0}, t); });
  auto opacity = std::make_shared<CurvedAnimationOf>(animation, curveRef(CurveKind::easeIn));
  return std::make_shared<SlideTransition>(position, std::make_shared<FadeTransition>(opacity, std::move(child)));
}

}  // namespace quillon
