/*
 * Sends synthetic pointer packets through a headless host's binding and compares the callbacks
 * they cause, in order, with exact lists. One test walks a mouse over two nested regions, drags it
 * out of the inner one and then removes that region under it; the other scrolls over two nested
 * listeners that compete for the same signal. A tree is rendered before the packets go out,
 * because they are hit against what is laid out. The callbacks write to logs local to the test, so
 * a log must outlive the events sent to the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

void send(HeadlessHost& host, PointerChange change, Offset p, PointerDeviceKind kind = PointerDeviceKind::mouse,
          Offset scroll = {}) {
  PointerData d;
  d.change = change;
  d.kind = kind;
  d.physicalX = p.dx;
  d.physicalY = p.dy;
  d.scrollDeltaX = scroll.dx;
  d.scrollDeltaY = scroll.dy;
  // The button is held during down and move and is already gone in the up packet, so a caller gets
  // a drag by sending the three in turn.
  d.buttons = change == PointerChange::down || change == PointerChange::move ? kPrimaryButton : 0;
  host.binding().handlePointerDataPacket({{d}});
}

TEST(MouseRegions, EnterHoverExitAndTheInnermostCursor) {
  HeadlessHost host({200, 200});
  std::vector<std::string> log;
  std::vector<SystemMouseCursor> cursors;
  host.binding().mouseTracker().onCursorChanged = [&](int, SystemMouseCursor c) { cursors.push_back(c); };
  auto build = [&](bool withInner) {
    auto inner = std::make_shared<MouseRegion>(makeView<ColoredBox>(colors::black));
    inner->cursor = SystemMouseCursor::text;
    inner->onEnter = [&](const PointerEvent& e) { log.push_back("inner.enter@" + std::to_string(int(e.localPosition.dx))); };
    inner->onExit = [&](const PointerEvent&) { log.push_back("inner.exit"); };
    inner->onHover = [&](const PointerEvent&) { log.push_back("inner.hover"); };
    // In the 200x200 host the centred 100x100 box covers 50..150 on both axes, which makes x = 60
    // the inner region's local 10. The outer region covers the whole host.
    auto outer = std::make_shared<MouseRegion>(
        makeView<Center>(std::make_shared<SizedBox>(100.0, 100.0, withInner ? ViewRef(inner) : makeView<ColoredBox>(colors::white))));
    outer->cursor = SystemMouseCursor::click;
    outer->onEnter = [&](const PointerEvent&) { log.push_back("outer.enter"); };
    outer->onExit = [&](const PointerEvent&) { log.push_back("outer.exit"); };
    return outer;
  };
  host.render(build(true));
  send(host, PointerChange::add, {10, 10});
  send(host, PointerChange::hover, {60, 100});
  send(host, PointerChange::hover, {70, 100});
  // Pressed and dragged out: regions follow the mouse, not the press.
  send(host, PointerChange::down, {70, 100});
  send(host, PointerChange::move, {20, 100});
  send(host, PointerChange::up, {20, 100});
  // The hover at x = 60 gives both an enter and a hover, the one at 70 just a hover. The move to x
  // = 20 leaves the inner box but not the outer region, so no outer exit appears.
  EXPECT_EQ(log, (std::vector<std::string>{"outer.enter", "inner.enter@10", "inner.hover", "inner.hover", "inner.exit"}));
  // Changes are reported, not positions: the hover from 60 to 70 stays on the text cursor and adds
  // no entry.
  EXPECT_EQ(cursors, (std::vector<SystemMouseCursor>{SystemMouseCursor::click, SystemMouseCursor::text, SystemMouseCursor::click}));

  // A region taken away under the mouse is forgotten without an exit call on a dead object.
  log.clear();
  send(host, PointerChange::hover, {100, 100});
  // The outer region is still under the mouse after this rebuild, so it must not log a second
  // enter; its exit comes with the remove packet.
  host.render(build(false));
  send(host, PointerChange::hover, {101, 100});
  send(host, PointerChange::remove, {101, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"inner.enter@50", "inner.hover", "outer.exit"}));
}

TEST(ScrollSignals, CarryTheDeviceKindAndOnlyTheDeepestRegistrantActs) {
  HeadlessHost host({100, 100});
  std::vector<std::string> log;
  auto listen = [&](std::string who, ViewRef child) {
    auto l = std::make_shared<Listener>(std::move(child));
    l->behavior = HitTestBehavior::opaque;
    // The listener does not act itself but registers a callback, and the resolver picks one to
    // run. `who` is captured by copy because the parameter is gone by the time an event arrives.
    l->onPointerScroll = [&log, &host, who](const PointerEvent& e) {
      host.binding().pointerSignalResolver().registerCallback(e, [&log, who](const PointerEvent& s) {
        log.push_back(who + (s.kind == PointerDeviceKind::trackpad ? ":trackpad:" : ":mouse:") + std::to_string(int(s.scrollDelta.dy)));
      });
    };
    return l;
  };
  host.render(listen("outer", listen("inner", makeView<ColoredBox>(colors::black))));
  send(host, PointerChange::scroll, {50, 50}, PointerDeviceKind::mouse, {0, 30});
  send(host, PointerChange::scroll, {50, 50}, PointerDeviceKind::trackpad, {0, -4});
  EXPECT_EQ(log, (std::vector<std::string>{"inner:mouse:30", "inner:trackpad:-4"}));
}

}  // namespace
}  // namespace quillon
