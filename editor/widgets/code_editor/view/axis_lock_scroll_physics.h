#pragma once

#include <functional>

#include "quillon/scrolling/scroll_physics.h"

namespace tovik::editor {

// Vertical user drags move nothing while `locked` answers true (a sideways trackpad pan or a
// pointer selection under way); otherwise the parent decides.
class AxisLockScrollPhysics : public quillon::ScrollPhysics {
 public:
  AxisLockScrollPhysics(std::function<bool()> locked, Ref parent)
      : ScrollPhysics(std::move(parent)), locked_(std::move(locked)) {}
  double applyPhysicsToUserOffset(const quillon::ScrollMetrics& metrics, double offset) const override;
  // No fling follows a drag that moved nothing.
  std::unique_ptr<quillon::ScrollSimulation> createBallisticSimulation(const quillon::ScrollMetrics& metrics,
                                                                       double velocity) const override;

 private:
  std::function<bool()> locked_;
};

}  // namespace tovik::editor
