#pragma once

#include <cstdint>
#include <vector>

#include "quillon/foundation/geometry.h"

namespace quillon {

enum class PointerChange { cancel, add, remove, hover, down, move, up, scroll };
enum class PointerDeviceKind { touch, mouse, stylus, trackpad, unknown };

inline constexpr int kPrimaryButton = 1;
inline constexpr int kSecondaryButton = 2;
inline constexpr int kMiddleButton = 4;

// One pointer sample as the platform reports it, in physical pixels of its view.
struct PointerData {
  int64_t viewId = 0;
  int64_t timeStampMicros = 0;
  PointerChange change = PointerChange::hover;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
  int device = 0;
  int pointerIdentifier = 0;
  double physicalX = 0;
  double physicalY = 0;
  int buttons = 0;
  double scrollDeltaX = 0;
  double scrollDeltaY = 0;
  bool operator==(const PointerData&) const = default;
};

struct PointerDataPacket {
  std::vector<PointerData> data;
};

// A pointer event in logical coordinates of the view's root.
struct PointerEvent {
  int64_t viewId = 0;
  int64_t timeStampMicros = 0;
  PointerChange change = PointerChange::hover;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
  int device = 0;
  int pointer = 0;
  Offset position;
  Offset localPosition;
  Offset delta;
  int buttons = 0;
  Offset scrollDelta;
  bool down() const { return buttons != 0; }
};

}  // namespace quillon
