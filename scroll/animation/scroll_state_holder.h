#pragma once

namespace tovik::scroll {

// Bounds in and the published offset out, shared by the view state and the offset animation.
struct ScrollStateHolder {
  double maxOffset = 0.0;
  bool clampEdges = false;
  double offset = 0.0;
};

}  // namespace tovik::scroll
