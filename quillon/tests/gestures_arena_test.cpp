/*
 * Drives gesture recognizers with made-up pointer events and checks which one wins the arena and
 * what it reports. Most tests build a nested scene: a packet goes to the host's binding, the
 * listeners hand each down event to their recognizers, and these compete in the binding's arena.
 * Time comes from a fake clock, so double-tap and long-press timeouts run without real waiting.
 * Recognizers have to be in the lists before the down event they should hear. Two tests need no
 * scene and call the arena manager or the velocity tracker directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/gestures/scale_recognizer.h"
#include "quillon/gestures/velocity_tracker.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

// An outer box (0..200) holding an inner box (50..150); each with its own recognizers, fed from
// a Listener the way a gesture detector feeds them.
struct NestedScene {
  // The member order matters. The loop needs the clock, and the context points into the host and
  // the loop. Members are destroyed in reverse, so the recognizers go while everything they point
  // to is still alive.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  HeadlessHost host{{200, 200}};
  GestureContext context{&host.binding().pointerRouter(), &host.binding().gestureArena(), &loop};
  std::vector<std::string> log;
  std::vector<std::unique_ptr<GestureRecognizer>> inner, outer;
  // Put into every event that send makes, so set it before the first one.
  PointerDeviceKind kind = PointerDeviceKind::touch;

  template <class R>
  R& add(std::vector<std::unique_ptr<GestureRecognizer>>& list) {
    // Held by pointer, so the returned reference stays good while the list grows, until the list
    // is cleared. The place in the list is also the order in which recognizers get the down event.
    list.push_back(std::make_unique<R>(context));
    return static_cast<R&>(*list.back());
  }

  void show() {
    auto innerListener = std::make_shared<Listener>(makeView<ColoredBox>(colors::black));
    // Passes on the down event alone; the recognizers follow the pointer's later events through
    // the router in their context. The list is read when the event comes, not when the scene is
    // shown.
    innerListener->onPointerDown = [this](const PointerEvent& e) { for (auto& r : inner) r->addPointer(e); };
    // 100 wide and high and centred in the 200 host, which puts the inner box at 50..150 on both
    // axes.
    auto sized = std::make_shared<SizedBox>(100.0, 100.0, innerListener);
    auto outerListener = std::make_shared<Listener>(makeView<Center>(sized));
    // Lets the outer box hear a pointer outside the inner one, such as at (10, 10), where its
    // child has nothing to hit.
    outerListener->behavior = HitTestBehavior::opaque;
    outerListener->onPointerDown = [this](const PointerEvent& e) { for (auto& r : outer) r->addPointer(e); };
    host.render(outerListener);
  }

  void send(PointerChange change, Offset p) {
    PointerData d;
    d.change = change;
    d.kind = kind;
    // The time stamp comes from the fake clock, so the velocity a recognizer works out depends on
    // the waits between the calls. Send itself does not move the clock.
    d.timeStampMicros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch()).count();
    d.physicalX = p.dx;
    d.physicalY = p.dy;
    // The button counts as held through down and move and as released at up.
    d.buttons = change == PointerChange::up ? 0 : kPrimaryButton;
    host.binding().handlePointerDataPacket({{d}});
  }
  // Advancing the clock is enough to fire the timers that fall due; the table test below relies on
  // this and does not run the loop itself.
  void wait(int ms) { clock.advance(std::chrono::milliseconds(ms)); }
};

// Adds four competing recognizers that log under the given name. There is no vertical drag among
// them, which is why a vertical move in the table ends with the horizontal drag as the last one
// left. The callbacks refer to the scene, which owns the recognizers.
void addAll(NestedScene& s, std::vector<std::unique_ptr<GestureRecognizer>>& list, const std::string& who) {
  auto& tap = s.add<TapGestureRecognizer>(list);
  tap.onTap = [&s, who] { s.log.push_back(who + ".tap"); };
  auto& dbl = s.add<DoubleTapGestureRecognizer>(list);
  dbl.onDoubleTap = [&s, who] { s.log.push_back(who + ".doubleTap"); };
  auto& lp = s.add<LongPressGestureRecognizer>(list);
  lp.onLongPress = [&s, who] { s.log.push_back(who + ".longPress"); };
  auto& h = s.add<HorizontalDragGestureRecognizer>(list);
  h.onStart = [&s, who](const DragStartDetails&) { s.log.push_back(who + ".hdragStart"); };
  h.onEnd = [&s, who](const DragEndDetails&) { s.log.push_back(who + ".hdragEnd"); };
}

struct Step {
  char what;  // d = down, m = move, u = up, w = wait
  // The position is read for d, m and u, and the time for w alone; the other steps get a fixed
  // time before each event.
  double x = 0, y = 0;
  int ms = 0;
};

TEST(GestureArena, PointerSequencesOverNestedRecognizersResolveToOneGesture) {
  struct Case {
    const char* name;
    bool innerOnly;  // the outer box has only a tap
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // In the first case the down comes at 16 ms and the up at 32 ms, and the wait then runs to 432
  // ms, past the double-tap timeout, so the single tap is reported. With a wait of 100 ms the
  // arena is still held and the log stays empty.
  const std::vector<Case> cases = {
      // The inner tap competes with a double tap that holds the arena until the timeout.
      {"tap", false, {{'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 400}}, {"inner.tap"}},
      {"tap before the double-tap timeout", false, {{'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 100}}, {}},
      {"double tap", false,
       {{'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 100}, {'d', 102, 101}, {'u', 102, 101}, {'w', 0, 0, 400}},
       {"inner.doubleTap"}},
      {"two taps too slow", false,
       {{'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 400}, {'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 400}},
       {"inner.tap", "inner.tap"}},
      {"long press", false, {{'d', 100, 100}, {'w', 0, 0, 600}, {'u', 100, 100}, {'w', 0, 0, 400}}, {"inner.longPress"}},
      {"horizontal drag", false,
       {{'d', 100, 100}, {'m', 110, 100}, {'m', 130, 101}, {'m', 140, 101}, {'u', 140, 101}},
       {"inner.hdragStart", "inner.hdragEnd"}},
      // Moving off ends tap, double tap and long press; the drag, the last one left, wins.
      {"vertical move leaves the horizontal drag", false,
       {{'d', 100, 100}, {'m', 100, 130}, {'u', 100, 130}, {'w', 0, 0, 600}}, {"inner.hdragStart", "inner.hdragEnd"}},
      // Outside the inner box only the outer recognizers hear the pointer.
      {"outer tap", true, {{'d', 10, 10}, {'u', 10, 10}}, {"outer.tap"}},
      // The deepest recognizer joins the arena first and wins the sweep.
      {"inner tap beats outer tap", true, {{'d', 100, 100}, {'u', 100, 100}, {'w', 0, 0, 400}}, {"inner.tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so no arena, timer or log entry carries over.
    NestedScene s;
    addAll(s, s.inner, "inner");
    // Leaves the inner box with a lone tap, so no double tap holds the arena. The outer box gets
    // its single tap in each case, whatever this flag says.
    if (c.innerOnly) {
      s.inner.clear();
      auto& t = s.add<TapGestureRecognizer>(s.inner);
      t.onTap = [&s] { s.log.push_back("inner.tap"); };
    }
    auto& outerTap = s.add<TapGestureRecognizer>(s.outer);
    outerTap.onTap = [&s] { s.log.push_back("outer.tap"); };
    s.show();
    for (const Step& st : c.steps) {
      if (st.what == 'w') s.wait(st.ms);
      else {
        // Time passes before each event, so no two events of a case have the same time stamp.
        s.wait(16);
        s.send(st.what == 'd' ? PointerChange::down : st.what == 'm' ? PointerChange::move : PointerChange::up, {st.x, st.y});
      }
    }
    EXPECT_EQ(s.log, c.expected);
  }
}

TEST(GestureArena, DragReportsDeltasAndReleaseVelocity) {
  NestedScene s;
  // The pan and the tap share the inner box, so the arena has to choose between them. The movement
  // should end the tap.
  auto& pan = s.add<PanGestureRecognizer>(s.inner);
  std::vector<Offset> deltas;
  std::optional<Velocity> end;
  pan.onUpdate = [&](const DragUpdateDetails& d) { deltas.push_back(d.delta); };
  pan.onEnd = [&](const DragEndDetails& d) { end = d.velocity; };
  auto& tap = s.add<TapGestureRecognizer>(s.inner);
  bool tapped = false;
  tap.onTap = [&] { tapped = true; };
  s.show();
  s.send(PointerChange::down, {60, 60});
  // Eight moves of 10 px, one every 10 ms, from x = 60 to x = 140.
  for (int i = 1; i <= 8; ++i) {
    s.wait(10);
    s.send(PointerChange::move, {60.0 + 10 * i, 60});  // 1000 px/s to the right
  }
  // Sent at the time and place of the last move, so the release adds no movement of its own.
  s.send(PointerChange::up, {140, 60});
  EXPECT_FALSE(tapped);
  ASSERT_TRUE(end.has_value());
  EXPECT_NEAR(end->pixelsPerSecond.dx, 1000, 1);
  EXPECT_NEAR(end->pixelsPerSecond.dy, 0, 1e-6);
  double total = 0;
  // The sum is checked and not the single deltas, because the first update also carries the
  // movement made before the pan won. 140 - 60 = 80 must come out whatever the slop is.
  for (Offset d : deltas) total += d.dx;
  EXPECT_DOUBLE_EQ(total, 80);  // movement inside the slop is not lost
}

// Joins every arena of the outer box and never claims, so a recognizer wins only by its own slop
// and not by being the last one left.
struct SlopStandIn : GestureArenaMember {
  // Verdicts are ignored, as the test looks at the recognizer's own callback.
  void acceptGesture(int) override {}
  void rejectGesture(int) override {}
};

TEST(GestureArena, SlopsFollowThePointersDeviceKind) {
  enum class Gesture { pan, horizontal, vertical, tap, longPress, doubleTap, scale };
  using K = PointerDeviceKind;
  struct Case {
    const char* name;
    K kind;
    Gesture gesture;
    Offset moved;
    bool recognized;
  };
  // Pairs of rows enclose each limit without naming it: a mouse pan fails at 1 px and wins at 3, a
  // touch pan fails at 20 and wins at 40. A touch horizontal drag already wins at 20, so its slop
  // is smaller than the pan's. The touch tap moves by (6, 8), which is a distance of 10. Stylus
  // and unknown pointers are held to more than the mouse's slop.
  const std::vector<Case> cases = {
      {"mouse pan of 3 px", K::mouse, Gesture::pan, {3, 0}, true},
      {"mouse pan of 1 px", K::mouse, Gesture::pan, {1, 0}, false},
      {"trackpad pan of 3 px", K::trackpad, Gesture::pan, {0, 3}, true},
      {"touch pan of 20 px", K::touch, Gesture::pan, {20, 0}, false},
      {"touch pan of 40 px", K::touch, Gesture::pan, {40, 0}, true},
      {"stylus pan of 20 px", K::stylus, Gesture::pan, {20, 0}, false},
      {"unknown pan of 20 px", K::unknown, Gesture::pan, {0, 20}, false},
      {"mouse horizontal drag of 2 px", K::mouse, Gesture::horizontal, {2, 0}, true},
      {"mouse moving across a horizontal drag", K::mouse, Gesture::horizontal, {0, 5}, false},
      {"mouse vertical drag of 2 px", K::mouse, Gesture::vertical, {0, -2}, true},
      {"touch horizontal drag of 10 px", K::touch, Gesture::horizontal, {10, 0}, false},
      {"touch horizontal drag of 20 px", K::touch, Gesture::horizontal, {20, 0}, true},
      {"mouse tap moved 1 px", K::mouse, Gesture::tap, {1, 0}, true},
      {"mouse tap moved 2 px", K::mouse, Gesture::tap, {2, 0}, false},
      {"touch tap moved 10 px", K::touch, Gesture::tap, {6, 8}, true},
      {"mouse long press moved 2 px", K::mouse, Gesture::longPress, {0, 2}, false},
      {"touch long press moved 10 px", K::touch, Gesture::longPress, {0, 10}, true},
      {"mouse double tap whose first tap moved 2 px", K::mouse, Gesture::doubleTap, {2, 0}, false},
      {"touch double tap whose first tap moved 10 px", K::touch, Gesture::doubleTap, {10, 0}, true},
      {"mouse board pan of 3 px", K::mouse, Gesture::scale, {3, 0}, true},
      {"touch board pan of 20 px", K::touch, Gesture::scale, {20, 0}, false},
      {"touch board pan of 40 px", K::touch, Gesture::scale, {0, 40}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NestedScene s;
    s.kind = c.kind;
    bool recognized = false;
    // Takes the base class, so the three drag recognizers can share one way of noting that they
    // started.
    auto dragOf = [&](DragGestureRecognizer& d) {
      d.onStart = [&](const DragStartDetails&) { recognized = true; };
    };
    switch (c.gesture) {
      case Gesture::pan:
        dragOf(s.add<PanGestureRecognizer>(s.inner));
        break;
      case Gesture::horizontal:
        dragOf(s.add<HorizontalDragGestureRecognizer>(s.inner));
        break;
      case Gesture::vertical:
        dragOf(s.add<VerticalDragGestureRecognizer>(s.inner));
        break;
      case Gesture::tap:
        s.add<TapGestureRecognizer>(s.inner).onTap = [&] { recognized = true; };
        break;
      case Gesture::longPress:
        s.add<LongPressGestureRecognizer>(s.inner).onLongPress = [&] { recognized = true; };
        break;
      case Gesture::doubleTap:
        s.add<DoubleTapGestureRecognizer>(s.inner).onDoubleTap = [&] { recognized = true; };
        break;
      case Gesture::scale:
        s.add<ScaleGestureRecognizer>(s.inner).onStart = [&](Offset) { recognized = true; };
        break;
    }
    s.show();
    SlopStandIn standIn;
    const int standInRoute = s.host.binding().pointerRouter().addGlobalRoute([&](const PointerEvent& e) {
      if (e.change == PointerChange::down) s.host.binding().gestureArena().add(e.pointer, &standIn);
    });
    const Offset from{100, 100}, to = from + c.moved;
    s.send(PointerChange::down, from);
    s.wait(16);
    s.send(PointerChange::move, to);
    s.wait(16);
    s.send(PointerChange::move, to);  // a scale starts on the move after it won
    // The pointer must still be down while the long-press time runs, so this wait comes before the
    // up.
    if (c.gesture == Gesture::longPress) s.wait(600);
    s.send(PointerChange::up, to);
    // The second tap starts where the first ended and does not move, so only the movement of the
    // first one is put to the test.
    if (c.gesture == Gesture::doubleTap) {
      s.wait(100);
      s.send(PointerChange::down, to);
      s.send(PointerChange::up, to);
    }
    // Long enough for an open double tap to time out, so the result is final when it is checked.
    s.wait(400);
    s.loop.runUntilIdle();
    EXPECT_EQ(recognized, c.recognized);
    s.host.binding().pointerRouter().removeGlobalRoute(standInRoute);
    s.host.binding().gestureArena().removeMember(&standIn);
  }
}

TEST(GestureArena, ManagerRulesOnEmptyHeldAndRejectedArenas) {
  // Logs "+" when it wins and "-" when it loses, so one list shows both the verdicts and their
  // order.
  struct Member : GestureArenaMember {
    std::string name;
    std::vector<std::string>* log;
    void acceptGesture(int) override { log->push_back(name + "+"); }
    void rejectGesture(int) override { log->push_back(name + "-"); }
  };
  std::vector<std::string> log;
  Member a, b;
  a.name = "a"; a.log = &log;
  b.name = "b"; b.log = &log;
  GestureArenaManager arena;
  // A claim made while the arena is open wins when it closes.
  arena.add(1, &a);
  arena.add(1, &b);
  // The claim is only remembered while the arena is open, so the log stays empty until the close.
  // Then the loser hears first and the winner after it.
  arena.resolve(1, &b, GestureDisposition::accepted);
  EXPECT_TRUE(log.empty());
  arena.close(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
  // When all but one give up, the last one wins.
  log.clear();
  arena.add(2, &a);
  arena.add(2, &b);
  arena.close(2);
  // Closing with two members decided nothing. Once a gives up, b is alone and wins without having
  // claimed.
  arena.resolve(2, &a, GestureDisposition::rejected);
  EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
  EXPECT_FALSE(arena.hasArena(2));
  // A held arena waits past its sweep until released.
  log.clear();
  arena.add(3, &a);
  arena.add(3, &b);
  arena.close(3);
  arena.hold(3);
  // The sweep is put off by the hold, not dropped: the release carries it out, and the first
  // member to have joined wins. Here the winner hears before the loser.
  arena.sweep(3);
  EXPECT_TRUE(log.empty());
  arena.release(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b-"}));
  arena.sweep(99);  // unknown arenas are ignored
}

TEST(GestureArena, TwoPointersSpreadingMakeAScaleThatBeatsATap) {
  NestedScene s;
  auto& scale = s.add<ScaleGestureRecognizer>(s.inner);
  std::vector<double> scales;
  bool ended = false;
  scale.onUpdate = [&](const ScaleUpdateDetails& d) { scales.push_back(d.scale); };
  scale.onEnd = [&] { ended = true; };
  auto& tap = s.add<TapGestureRecognizer>(s.inner);
  bool tapped = false;
  tap.onTap = [&] { tapped = true; };
  s.show();
  // The scene's own send gives no pointer number, and two fingers need different ones to be told
  // apart.
  auto send = [&](PointerChange c, int id, Offset p) {
    PointerData d;
    d.change = c;
    d.kind = PointerDeviceKind::touch;
    d.pointerIdentifier = id;
    d.physicalX = p.dx;
    d.physicalY = p.dy;
    s.host.binding().handlePointerDataPacket({{d}});
  };
  send(PointerChange::down, 1, {90, 100});
  send(PointerChange::down, 2, {110, 100});  // spread 10 about the centre
  // The points are now 70 and 110, with their centre at 90, so the spread is 20.
  send(PointerChange::move, 1, {70, 100});
  send(PointerChange::move, 2, {130, 100});  // spread 30: past the slop, recognized
  send(PointerChange::move, 1, {60, 100});   // spread 35
  send(PointerChange::up, 1, {60, 100});
  send(PointerChange::up, 2, {130, 100});
  EXPECT_FALSE(tapped);
  ASSERT_FALSE(scales.empty());
  // The last spread over the first, 35 / 10. The scale is measured from where the fingers went
  // down and not from where the gesture was recognized.
  EXPECT_NEAR(scales.back(), 3.5, 1e-9);
  EXPECT_TRUE(ended);
}

TEST(VelocityTracker, IgnoresSamplesBeforeAPause) {
  VelocityTracker t;
  t.addPosition(0, {0, 0});
  // Times are in microseconds, so this is 100 px in 10 ms. The next sample comes 190 ms later, and
  // that gap cuts off what came before it.
  t.addPosition(10000, {100, 0});  // fast, then a stop
  t.addPosition(200000, {100, 0});
  t.addPosition(210000, {100, 5});
  EXPECT_NEAR(t.getVelocity().pixelsPerSecond.dx, 0, 1e-9);
  // Only the last two samples count: 5 px in 10 ms is 500 px/s. Had the early jump counted, the x
  // velocity would not be zero.
  EXPECT_NEAR(t.getVelocity().pixelsPerSecond.dy, 500, 1e-6);
  VelocityTracker single;
  single.addPosition(0, {3, 3});
  // One sample gives no distance over time, so the velocity is zero.
  EXPECT_EQ(single.getVelocity(), Velocity{});
}

}  // namespace
}  // namespace quillon
