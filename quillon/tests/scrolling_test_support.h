#pragma once

#include <cmath>
#include <functional>

#include "quillon/embedding/headless_host.h"
#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"

namespace quillon::scrolling_test {

// The first render object of type T below `root`.
template <typename T>
T* findRender(RenderObject& root) {
  if (auto* t = dynamic_cast<T*>(&root)) return t;
  T* found = nullptr;
  root.visitChildren([&](RenderObject& child) {
    if (!found) found = findRender<T>(child);
  });
  return found;
}

// Sends raw pointer data, with time stamps, as the platform would.
struct PointerScript {
  HeadlessHost& host;
  PointerDeviceKind kind = PointerDeviceKind::touch;

  void send(PointerChange change, Offset p, int64_t micros, Offset scroll = {}) {
    PointerData d;
    d.viewId = host.viewId();
    d.change = change;
    d.kind = kind;
    d.pointerIdentifier = 1;
    d.timeStampMicros = micros;
    d.physicalX = p.dx;
    d.physicalY = p.dy;
    d.buttons = change == PointerChange::down || change == PointerChange::move ? kPrimaryButton : 0;
    d.scrollDeltaX = scroll.dx;
    d.scrollDeltaY = scroll.dy;
    host.binding().handlePointerDataPacket({{d}});
  }
  void wheel(Offset p, Offset delta) {
    kind = PointerDeviceKind::mouse;
    send(PointerChange::scroll, p, 0, delta);
  }
  // A drag from `from` by `by` in `steps` moves `stepMicros` apart, released at the last position
  // after `pauseMicros` (a long pause releases at rest).
  void drag(Offset from, Offset by, int steps, int64_t stepMicros, int64_t start = 0, int64_t pauseMicros = 0) {
    send(PointerChange::down, from, start);
    for (int i = 1; i <= steps; ++i) send(PointerChange::move, from + by * (double(i) / steps), start + i * stepMicros);
    send(PointerChange::up, from + by, start + steps * stepMicros + pauseMicros);
  }
};

}  // namespace quillon::scrolling_test
