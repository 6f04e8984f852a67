/*
 * Clamps the value at each build, since a curve may overshoot 0 to 1.
 */
#include "quillon/transitions/fade_transition.h"

#include <algorithm>

#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef FadeTransition::build(BuildContext&) const {
  return makeView<Opacity>(std::clamp(opacity->value(), 0.0, 1.0), child);
}

}  // namespace quillon
