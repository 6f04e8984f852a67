#pragma once

#include "quillon/gestures/pointer_event.h"

namespace quillon {

// A window's wheel movement as a scroll delta in logical pixels (growing towards the content's end
// on both axes) and the device that made it.
struct WheelDelta {
  double x = 0;
  double y = 0;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
};

// A mouse wheel turns in whole steps; a touchpad's smooth scrolling reports fractions of a step, and
// is a trackpad's scroll (with the scroll views' rubber band). A source that gives no precise
// movement is read in its whole steps.
WheelDelta wheelDelta(int stepsX, int stepsY, float preciseX, float preciseY);

}  // namespace quillon
