#pragma once

#include <functional>

#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/views/stateless_view.h"
#include "scroll/render/render_tovik_scroll.h"

namespace tovik::scroll {

// The pointer layer around the scroll area: cursor, hover and entering; wheel and trackpad
// scroll signals along the main axis; taps and, when enabled, drags.
class GestureScrollHandler : public quillon::StatelessView {
 public:
  GestureScrollHandler() = default;
  ScrollConfigRef config;
  std::function<void(double delta, quillon::Offset position, quillon::PointerDeviceKind kind)> onWheel;
  std::function<void()> onDragStart;
  std::function<void(quillon::Offset delta)> onDragUpdate;
  std::function<void(const quillon::DragEndDetails& details)> onDragEnd;
  std::function<void(quillon::Offset position)> onTap;
  std::function<void(quillon::Offset position)> onHover;
  std::function<void()> onMouseEnter;
  quillon::ViewRef child;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "GestureScrollHandler"; }
};

}  // namespace tovik::scroll
