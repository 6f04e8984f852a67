/*
 * Copies the handlers and the hit test behavior of a view to its render object, at creation and
 * again on each update. Handlers that are not set are copied too, so dropping one from the view
 * clears it below.
 */
#include "quillon/views/listener.h"

namespace quillon {

std::unique_ptr<RenderObject> Listener::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderPanZoomListener>();
  updateRenderObject(context, *r);
  return r;
}

void Listener::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& l = static_cast<RenderPointerListener&>(r);
  l.onPointerDown = onPointerDown;
  l.onPointerMove = onPointerMove;
  l.onPointerUp = onPointerUp;
  l.onPointerCancel = onPointerCancel;
  l.onPointerHover = onPointerHover;
  l.onPointerScroll = onPointerScroll;
  // Holds because createRenderObject makes this derived type.
  auto& panZoom = static_cast<RenderPanZoomListener&>(r);
  panZoom.onPointerPanZoomStart = onPointerPanZoomStart;
  panZoom.onPointerPanZoomUpdate = onPointerPanZoomUpdate;
  panZoom.onPointerPanZoomEnd = onPointerPanZoomEnd;
  l.behavior = behavior;
}

}  // namespace quillon
