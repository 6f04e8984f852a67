#pragma once

#include <cstdint>

#include "quillon/foundation/geometry.h"

namespace quillon {

enum class PointerPanZoomPhase { start, update, end };

// A trackpad gesture (two-finger pan and pinch) as one stream of events: a start, updates
// with the movement since the previous update, and an end. Positions are logical.
struct PointerPanZoomEvent {
  PointerPanZoomPhase phase = PointerPanZoomPhase::update;
  int64_t timeStampMicros = 0;
  int device = 0;
  Offset position;
  // Movement since the previous update, and in total since the start.
  Offset panDelta;
  Offset pan;
  double scale = 1.0;
  double rotation = 0.0;
  int64_t viewId = 0;
  // The position in the coordinates of the object that handles the event.
  Offset localPosition;
};

}  // namespace quillon
