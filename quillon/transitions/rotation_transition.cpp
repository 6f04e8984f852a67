/*
 * Each build wraps the child in a Transform for the current value: 0.25 becomes pi/2 radians.
 */
#include "quillon/transitions/rotation_transition.h"

#include <numbers>

#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef RotationTransition::build(BuildContext&) const {
  return makeView<Transform>(Matrix4::rotationZ(turns->value() * 2.0 * std::numbers::pi), child, alignment);
}

}  // namespace quillon
