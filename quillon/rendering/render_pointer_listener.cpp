/*
 * A hit test decides whether the listener joins the path of a pointer event, and delivery then
 * hands the event, in local coordinates, to the one handler that matches its change.
 */
#include "quillon/rendering/render_pointer_listener.h"

namespace quillon {

bool RenderPointerListener::hitTest(HitTestResult& result, Offset position) {
  if (!size().contains(position)) return false;
  const bool hitChild = hitTestChildren(result, position);
  // A translucent listener joins the result even when the child was missed, but the return below
  // is then still false.
  if (hitChild || behavior != HitTestBehavior::deferToChild) result.add(this);
  return hitChild || behavior == HitTestBehavior::opaque;
}

void RenderPointerListener::handleEvent(const PointerEvent& event, const HitTestEntry& entry) {
  PointerEvent local = event;
  // The event is const, so a copy carries the local position.
  local.localPosition = entry.transform.transformPoint(event.position);
  const Handler* handler = nullptr;
  switch (event.change) {
    case PointerChange::down: handler = &onPointerDown; break;
    case PointerChange::move: handler = &onPointerMove; break;
    case PointerChange::up: handler = &onPointerUp; break;
    case PointerChange::cancel: handler = &onPointerCancel; break;
    case PointerChange::hover: handler = &onPointerHover; break;
    case PointerChange::scroll: handler = &onPointerScroll; break;
    default: break;
  }
  if (handler && *handler) (*handler)(local);
}

}  // namespace quillon
