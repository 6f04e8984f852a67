/*
 * Asks the lock callback anew on each call and suppresses the drag offset or fling velocity while
 * it answers true. An empty callback counts as unlocked.
 */
#include "editor/widgets/code_editor/view/axis_lock_scroll_physics.h"

namespace tovik::editor {

double AxisLockScrollPhysics::applyPhysicsToUserOffset(const quillon::ScrollMetrics& metrics, double offset) const {
  if (locked_ && locked_()) return 0;
  return parent() ? parent()->applyPhysicsToUserOffset(metrics, offset) : offset;
}

std::unique_ptr<quillon::ScrollSimulation> AxisLockScrollPhysics::createBallisticSimulation(
    const quillon::ScrollMetrics& metrics, double velocity) const {
  // The physics is still asked, with no velocity from the drag.
  if (locked_ && locked_()) velocity = 0;
  return parent() ? parent()->createBallisticSimulation(metrics, velocity)
                  : ScrollPhysics::createBallisticSimulation(metrics, velocity);
}

}  // namespace tovik::editor
