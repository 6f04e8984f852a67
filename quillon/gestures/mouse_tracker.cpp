/*
 * Compares the regions hit by each event with those remembered for the same device and turns the
 * difference into exit, enter and hover callbacks. It then picks the cursor of the deepest region
 * that doesn't defer and reports it only when it differs from the last one stored for that device.
 * Both maps are keyed by device, so one mouse does not disturb another.
 */
#include "quillon/gestures/mouse_tracker.h"

#include <algorithm>

#include "quillon/rendering/render_mouse_region.h"

namespace quillon {

void MouseTracker::update(const PointerEvent& event, const std::vector<HitTestEntry>& path) {
  std::vector<Annotation> now;
  if (event.change != PointerChange::remove)
    for (const HitTestEntry& e : path)
      if (auto* r = dynamic_cast<RenderMouseRegion*>(e.target)) now.push_back({r, r->lifetime(), e.transform});
  // Regions whose lifetime token has expired are dropped here, before their raw pointer is used.
  std::vector<Annotation> before;
  for (Annotation& a : regions_[event.device])
    if (!a.lifetime.expired()) before.push_back(a);
  // A remove event stores an empty list, so each live region that was under the device counts as
  // exited.
  regions_[event.device] = now;
  auto contains = [](const std::vector<Annotation>& list, RenderMouseRegion* r) {
    return std::any_of(list.begin(), list.end(), [r](const Annotation& a) { return a.region == r; });
  };
  auto local = [&event](const Annotation& a) {
    PointerEvent e = event;
    e.localPosition = a.transform.transformPoint(event.position);
    return e;
  };
  // Exits from the innermost out, enters from the outermost in.
  for (const Annotation& a : before)
    if (!contains(now, a.region) && a.region->onExit) a.region->onExit(local(a));
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!contains(before, it->region) && it->region->onEnter) it->region->onEnter(local(*it));
  if (event.change == PointerChange::hover || event.change == PointerChange::move)
    for (const Annotation& a : now)
      if (a.region->onHover) a.region->onHover(local(a));

  // Basic stands when no region decides; regions asking for defer, text, click, deepest first,
  // give text.
  SystemMouseCursor cursor = SystemMouseCursor::basic;
  for (const Annotation& a : now)
    if (a.region->cursor != SystemMouseCursor::defer) {
      cursor = a.region->cursor;
      break;
    }
  // The stored cursor is left alone, so cursor() keeps answering the earlier one.
  if (cursor == SystemMouseCursor::uncontrolled) return;
  auto old = cursors_.find(event.device);
  if (old != cursors_.end() && old->second == cursor) return;
  cursors_[event.device] = cursor;
  if (onCursorChanged) onCursorChanged(event.device, cursor);
}

SystemMouseCursor MouseTracker::cursor(int device) const {
  auto it = cursors_.find(device);
  return it == cursors_.end() ? SystemMouseCursor::basic : it->second;
}

}  // namespace quillon
