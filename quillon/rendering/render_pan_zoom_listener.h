#pragma once

#include <functional>

#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/rendering/render_pointer_listener.h"

namespace quillon {

// The pointer listener `Listener` makes: it also takes the trackpad pan-zoom gestures that
// start over it, from the start to the end.
class RenderPanZoomListener : public RenderPointerListener {
 public:
  using PanZoomHandler = std::function<void(const PointerPanZoomEvent&)>;
  PanZoomHandler onPointerPanZoomStart, onPointerPanZoomUpdate, onPointerPanZoomEnd;

  void handlePanZoomEvent(const PointerPanZoomEvent& event, const HitTestEntry& entry);
  std::string debugName() const override { return "RenderPointerListener"; }
};

}  // namespace quillon
