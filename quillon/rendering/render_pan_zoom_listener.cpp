#include "quillon/rendering/render_pan_zoom_listener.h"

namespace quillon {

void RenderPanZoomListener::handlePanZoomEvent(const PointerPanZoomEvent& event, const HitTestEntry& entry) {
  PointerPanZoomEvent local = event;
  local.localPosition = entry.transform.transformPoint(event.position);
  const PanZoomHandler* handler = &onPointerPanZoomUpdate;
  if (event.phase == PointerPanZoomPhase::start) handler = &onPointerPanZoomStart;
  if (event.phase == PointerPanZoomPhase::end) handler = &onPointerPanZoomEnd;
  if (*handler) (*handler)(local);
}

}  // namespace quillon
