// Trackpad pan-zoom gestures through the binding: the start picks the listeners under it, and
// the updates and the end reach those same listeners wherever the fingers go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace gestures_pan_zoom_test {

// The default device is 0, so a start, updates and an end made without naming one belong to the
// same gesture.
PointerPanZoomEvent panZoomAt(PointerPanZoomPhase phase, Offset position, Offset panDelta = {}, int device = 0) {
  PointerPanZoomEvent event;
  event.phase = phase;
  event.position = position;
  event.panDelta = panDelta;
  event.device = device;
  return event;
}

TEST(PanZoomEvents, ReachTheListenersTheStartHitUntilTheEnd) {
  HeadlessHost host({100, 100});
  std::vector<std::string> log;
  // Both listeners share one log, which makes the order between them part of what is checked. The
  // name is copied into each callback since it must outlive this call.
  auto listen = [&log](std::string who, ViewRef child) {
    auto l = std::make_shared<Listener>(std::move(child));
    l->behavior = HitTestBehavior::opaque;
    l->onPointerPanZoomStart = [&log, who](const PointerPanZoomEvent& e) {
      log.push_back(who + ".start@" + std::to_string(int(e.localPosition.dx)) + "," +
                    std::to_string(int(e.localPosition.dy)));
    };
    l->onPointerPanZoomUpdate = [&log, who](const PointerPanZoomEvent& e) {
      log.push_back(who + ".update:" + std::to_string(int(e.panDelta.dx)));
    };
    l->onPointerPanZoomEnd = [&log, who](const PointerPanZoomEvent&) { log.push_back(who + ".end"); };
    return l;
  };
  // The inner listener covers 30..70 on both axes.
  host.render(listen("outer", makeView<Center>(makeView<SizedBox>(
                                  40.0, 40.0, listen("inner", makeView<ColoredBox>(colors::black))))));
  WidgetsQuillonBinding& binding = host.binding();

  // Local positions are relative to each listener: the inner box starts at 30,30, so 40,50 becomes
  // 10,20 there and stays 40,50 in the outer one.
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::start, {40, 50}));
  // 95,95 is outside the inner box, yet its update is expected: the position of an update does not
  // choose who receives it.
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::update, {95, 95}, {3, 0}));
  // Another device that never started reaches nobody.
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::update, {40, 50}, {9, 0}, 1));
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::end, {95, 95}));
  // The end has closed the gesture, so this update finds no receivers although 40,50 lies over
  // both listeners.
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::update, {40, 50}, {5, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"inner.start@10,20", "outer.start@40,50", "inner.update:3",
                                           "outer.update:3", "inner.end", "outer.end"}));

  log.clear();
  // The reverse case: 5,5 misses the inner box, so the inner listener stays out of the gesture
  // even when the next update is at 50,50, right over it.
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::start, {5, 5}));
  binding.dispatchPanZoomEvent(panZoomAt(PointerPanZoomPhase::update, {50, 50}, {2, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"outer.start@5,5", "outer.update:2"}));
}

}  // namespace gestures_pan_zoom_test
}  // namespace quillon
