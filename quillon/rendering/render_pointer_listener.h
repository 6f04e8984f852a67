/*
 * Declares a proxy box that forwards raw pointer events to optional handlers.
 */
#pragma once

#include <functional>

#include "quillon/gestures/pointer_event.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// With deferToChild the box is hit only where its child is, with opaque anywhere inside its
// bounds; translucent gets the events anywhere inside but reports a hit only for the child.
enum class HitTestBehavior { deferToChild, opaque, translucent };

// Calls back with the raw pointer events that hit it.
class RenderPointerListener : public RenderProxyBox {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  // An empty handler is skipped, so its event passes silently.
  Handler onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onPointerHover, onPointerScroll;
  HitTestBehavior behavior = HitTestBehavior::deferToChild;

  bool hitTest(HitTestResult& result, Offset position) override;
  bool hitTestSelf(Offset) override { return behavior == HitTestBehavior::opaque; }
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
  std::string debugName() const override { return "RenderPointerListener"; }
};

}  // namespace quillon
