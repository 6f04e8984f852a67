/*
 * Wraps the child in a gesture detector, then a pointer listener, then a mouse region, and turns
 * their events into plain callbacks. `config` must be set before `build`, which reads it without a
 * check.
 */
#include "scroll/view/gesture_scroll_handler.h"

#include "quillon/views/gesture_detector.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"

namespace tovik::scroll {

quillon::ViewRef GestureScrollHandler::build(quillon::BuildContext&) const {
  auto detector = std::make_shared<quillon::GestureDetector>(child);
  detector->behavior = quillon::HitTestBehavior::translucent;
  // Callbacks are copied into the lambdas instead of being reached through `this`, so the handlers
  // don't depend on this view staying alive.
  auto tap = onTap;
  detector->onTapUp = [tap](const quillon::TapDetails& d) {
    if (tap) tap(d.localPosition);
  };
  // With dragging off no pan handlers are set at all.
  if (config->enableDragScroll) {
    auto start = onDragStart;
    auto update = onDragUpdate;
    auto end = onDragEnd;
    detector->onPanStart = [start](const quillon::DragStartDetails&) {
      if (start) start();
    };
    detector->onPanUpdate = [update](const quillon::DragUpdateDetails& d) {
      if (update) update(d.delta);
    };
    detector->onPanEnd = [end](const quillon::DragEndDetails& d) {
      if (end) end(d);
    };
  }

  auto listener = std::make_shared<quillon::Listener>(detector);
  const bool vertical = config->direction == quillon::Axis::vertical;
  const double sensitivity = config->scrollWheelSensitivity;
  auto wheel = onWheel;
  listener->onPointerScroll = [wheel, vertical, sensitivity](const quillon::PointerEvent& e) {
    const double delta = vertical ? e.scrollDelta.dy : e.scrollDelta.dx;
    // Movement purely across the main axis gives 0 here and is dropped. Otherwise a delta of 30
    // with a sensitivity of 2 reports 60.
    if (delta == 0 || !wheel) return;
    wheel(delta * sensitivity, e.localPosition, e.kind);
  };

  auto region = std::make_shared<quillon::MouseRegion>(listener);
  region->cursor = config->itemMouseCursor;
  region->behavior = quillon::HitTestBehavior::deferToChild;
  region->opaque = false;
  // Set only when there is a callback, unlike hover, which is checked on each event.
  if (onMouseEnter) {
    auto enter = onMouseEnter;
    region->onEnter = [enter](const quillon::PointerEvent&) { enter(); };
  }
  auto hover = onHover;
  region->onHover = [hover](const quillon::PointerEvent& e) {
    if (hover) hover(e.localPosition);
  };
  return region;
}

}  // namespace tovik::scroll
