/*
 * Each build reads the animation once and scales both axes by it, keeping proportions.
 */
#include "quillon/transitions/scale_transition.h"

#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef ScaleTransition::build(BuildContext&) const {
  const double s = scale->value();
  return makeView<Transform>(Matrix4::scaling(s, s), child, alignment);
}

}  // namespace quillon
