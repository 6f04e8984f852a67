#include "quillon/embedding/wheel_delta.h"

#include <cmath>

namespace quillon {
namespace {

constexpr double kPixelsPerStep = 40.0;

bool fractional(float value) { return value != std::trunc(value); }

}  // namespace

WheelDelta wheelDelta(int stepsX, int stepsY, float preciseX, float preciseY) {
  if (preciseX == 0 && preciseY == 0) {
    preciseX = float(stepsX);
    preciseY = float(stepsY);
  }
  WheelDelta delta;
  // The platform's x grows to the right and its y away from the user.
  delta.x = double(preciseX) * kPixelsPerStep;
  delta.y = -double(preciseY) * kPixelsPerStep;
  if (fractional(preciseX) || fractional(preciseY)) delta.kind = PointerDeviceKind::trackpad;
  return delta;
}

}  // namespace quillon
