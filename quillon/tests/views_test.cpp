/*
 * Checks how views become elements, states and render boxes, and how the scheduler orders the work
 * of a frame. Tests render a tree on a headless host, then walk the element tree for states or the
 * render tree for sizes and offsets. Rendering a second tree on the same host reconciles it with
 * the first, which is how state preservation is observed. Changes made through setState or a
 * notifier need a pumped frame before they show. The scheduler tests use a fake clock or
 * hand-pumped frames instead of a host. Build counters and the lifecycle log are globals, so a
 * test that reads them resets them first.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/scheduler/ticker.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "quillon/views/value_listenable_builder.h"
#include "test_printers.h"

using namespace quillon;

namespace {

// Build counts shared by all instances of the two views below. Other tests build Counter too, so
// the values mean something only after a reset.
int gLeafBuilds = 0;
int gCounterBuilds = 0;

class CountingLeaf : public StatelessView {
 public:
  explicit CountingLeaf(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef build(BuildContext&) const override {
    ++gLeafBuilds;
    return makeView<SizedBox>(10.0, 10.0);
  }
};

class Counter : public StatefulView {
 public:
  explicit Counter(KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<State> createState() const override;
};

// The count feeds the box width, 10 + count, so a state change can be seen in layout after a
// rebuild.
class CounterState : public StateOf<Counter> {
 public:
  int count = 0;
  ViewRef build(BuildContext&) override {
    ++gCounterBuilds;
    return makeView<SizedBox>(double(10 + count), 10.0);
  }
};

// Defined out of class because make_unique needs the complete CounterState, which itself derives
// from StateOf<Counter>.
std::unique_ptr<State> Counter::createState() const { return std::make_unique<CounterState>(); }

// Finds the first state of type T in pre-order, or null. Elements without a state yield a null
// pointer, which dynamic_cast passes through as null.
template <typename T>
T* findState(Element& root) {
  T* found = nullptr;
  // A std::function rather than auto, because the lambda has to name itself to recurse and is also
  // handed to visitChildren.
  std::function<void(Element&)> walk = [&](Element& e) {
    if (!found) found = dynamic_cast<T*>(e.stateOrNull());
    e.visitChildren(walk);
  };
  walk(root);
  return found;
}

// Collects the matching states in pre-order, so for the children of a Row or Column the result
// follows their order on screen. The keyed tests index into it on that basis.
template <typename T>
std::vector<T*> findStates(Element& root) {
  std::vector<T*> out;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto* s = dynamic_cast<T*>(e.stateOrNull())) out.push_back(s);
    e.visitChildren(walk);
  };
  walk(root);
  return out;
}

}  // namespace

TEST(Views, SetStateRebuildsOnlyItsOwnSubtree) {
  HeadlessHost host({200, 100});
  // Other tests in the same process also build these views, so the counts start from zero here.
  gLeafBuilds = gCounterBuilds = 0;
  host.render(
      makeView<Row>(ViewList{makeView<CountingLeaf>(), makeView<Counter>(), makeView<CountingLeaf>()}));
  EXPECT_EQ(gLeafBuilds, 2);
  EXPECT_EQ(gCounterBuilds, 1);
  auto* state = findState<CounterState>(*host.binding().rootElement(0));
  ASSERT_TRUE(state);
  // setState runs the closure and asks for a frame; the build itself waits for the pump. After it
  // the counter has been built twice while its two sibling leaves keep their single build each.
  state->setState([&] { state->count = 5; });
  EXPECT_TRUE(host.binding().scheduler().hasScheduledFrame());
  host.pump();
  EXPECT_EQ(gLeafBuilds, 2);
  EXPECT_EQ(gCounterBuilds, 2);
  auto* box = static_cast<RenderBox*>(state->context().findRenderObject());
  // The rebuilt box is 10 + 5 wide, which shows that the new count reached layout.
  EXPECT_EQ(box->size(), Size(15, 10));
}

TEST(Views, KeyedChildrenKeepStateWhenReordered) {
  HeadlessHost host({200, 100});
  auto list = [](std::vector<int> order) {
    ViewList children;
    for (int k : order) children.push_back(makeView<Counter>(makeValueKey(k)));
    return makeView<Column>(children);
  };
  host.render(list({1, 2, 3}));
  auto states = findStates<CounterState>(*host.binding().rootElement(0));
  ASSERT_EQ(states.size(), 3u);
  // Written directly, without setState, since the test follows the identity of the states and
  // needs no rebuild for the count.
  for (int i = 0; i < 3; ++i) states[size_t(i)]->count = i + 1;  // state i+1 belongs to key i+1
  host.render(list({3, 1, 2}));
  auto after = findStates<CounterState>(*host.binding().rootElement(0));
  ASSERT_EQ(after.size(), 3u);
  // Key 3 moved to the front and its state, formerly at index 2, came with it. Matching by
  // position would have left states[0] here.
  EXPECT_EQ(after[0], states[2]);
  EXPECT_EQ(after[1], states[0]);
  EXPECT_EQ(after[2], states[1]);
  EXPECT_EQ(after[0]->count, 3);
  // Render objects follow the element order.
  auto* column = static_cast<RenderFlex*>(host.binding().renderView(0)->child());
  // Reordering elements is not enough: if the render children kept the old order, layout and
  // painting would disagree with the tree.
  EXPECT_EQ(column->childAt(0), after[0]->context().findRenderObject());
  // Removing a keyed child disposes its state only.
  host.render(list({3, 2}));
  // Key 1 is gone. The survivors are still the original objects for keys 3 and 2, in the new
  // order.
  auto remaining = findStates<CounterState>(*host.binding().rootElement(0));
  ASSERT_EQ(remaining.size(), 2u);
  EXPECT_EQ(remaining[0], states[2]);
  EXPECT_EQ(remaining[1], states[1]);
}

TEST(Views, UnkeyedChildrenMatchByPositionAndKind) {
  HeadlessHost host({200, 100});
  host.render(makeView<Column>(ViewList{makeView<Counter>(), makeView<Counter>()}));
  auto states = findStates<CounterState>(*host.binding().rootElement(0));
  // Matching runs at both ends keep their elements.
  host.render(
      makeView<Column>(ViewList{makeView<Counter>(), makeView<SizedBox>(1.0, 1.0), makeView<Counter>()}));
  // The first counter matches from the top and the last from the bottom, so the box inserted
  // between them displaces neither.
  auto after = findStates<CounterState>(*host.binding().rootElement(0));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], states[0]);
  EXPECT_EQ(after[1], states[1]);
  // An unkeyed counter that changes places with a view of another kind starts afresh.
  host.render(makeView<Column>(ViewList{makeView<Counter>(), makeView<SizedBox>(1.0, 1.0)}));
  // Read again after this render, because the tree now holds one counter, followed by a box.
  auto before = findStates<CounterState>(*host.binding().rootElement(0));
  host.render(makeView<Column>(ViewList{makeView<SizedBox>(1.0, 1.0), makeView<Counter>()}));
  auto swapped = findStates<CounterState>(*host.binding().rootElement(0));
  ASSERT_EQ(swapped.size(), 1u);
  // Counter faces SizedBox at both ends, so neither end matches, and without a key nothing links
  // the old counter to its new place.
  EXPECT_NE(swapped[0], before[0]);
}

namespace {
struct LifecycleLog {
  std::vector<std::string> events;
};
// Shared by all TrackedState instances and outlives the host, so events logged during teardown
// still have somewhere to go.
LifecycleLog gLog;

class Tracked : public StatefulView {
 public:
  explicit Tracked(int value) : value(value) {}
  int value;
  std::unique_ptr<State> createState() const override;
};

class TrackedState : public StateOf<Tracked> {
 public:
  void initState() override { gLog.events.push_back("init " + std::to_string(view().value)); }
  void didChangeDependencies() override { gLog.events.push_back("deps"); }
  // By the time this runs view() already returns the new configuration; the old one arrives as the
  // argument. Going from value 1 to 2 therefore logs "update 1->2".
  void didUpdateView(const View& old) override {
    gLog.events.push_back("update " + std::to_string(static_cast<const Tracked&>(old).value) + "->" +
                          std::to_string(view().value));
  }
  void dispose() override { gLog.events.push_back("dispose"); }
  ViewRef build(BuildContext& context) override {
    // Looking up the media data here also makes this element depend on it, so a later change calls
    // didChangeDependencies and rebuilds. Without media the width falls back to 0.
    const MediaQueryData* media = MediaQuery::maybeOf(context);
    return makeView<SizedBox>(media ? media->size.width / 2 : 0.0, 1.0);
  }
};

std::unique_ptr<State> Tracked::createState() const { return std::make_unique<TrackedState>(); }
}  // namespace

TEST(Views, StateLifecycleAndInheritedDependencies) {
  // The log is global; leftovers from an earlier run in the same process would break the exact
  // comparison below.
  gLog.events.clear();
  {
    HeadlessHost host({200, 100});
    host.render(makeView<Center>(makeView<Tracked>(1)));
    host.render(makeView<Center>(makeView<Tracked>(2)));
    // "deps" follows "init" once and is not repeated by a plain view update, since the media data
    // did not change.
    EXPECT_EQ(gLog.events, (std::vector<std::string>{"init 1", "deps", "update 1->2"}));
    // Media data changes reach the dependent state.
    host.resize({300, 100}, 1);
    host.pump();
    EXPECT_EQ(gLog.events.back(), "deps");
    auto* state = findState<TrackedState>(*host.binding().rootElement(0));
    // Half of the new 300 pixel width. Center passes loose constraints, so the box can take the
    // width it asks for.
    EXPECT_EQ(static_cast<RenderBox*>(state->context().findRenderObject())->size().width, 150);
    // The root changes from Center to SizedBox, so the old subtree is unmounted and its state
    // disposed while the host is still alive.
    host.render(makeView<SizedBox>(1.0, 1.0));
    EXPECT_EQ(gLog.events.back(), "dispose");
  }
}

TEST(Views, InheritedLookupWithoutDependency) {
  HeadlessHost host({100, 100});
  int builds = 0;
  TextDirection seen = TextDirection::ltr;
  auto tree = [&](TextDirection d) {
    // The builder captures by reference, so builds and seen have to outlive the host's use of the
    // tree within this test.
    return makeView<Directionality>(d, makeView<Builder>([&](BuildContext& c) {
                                      ++builds;
                                      // Reads the nearest Directionality without registering for
                                      // its changes, unlike the media lookup in TrackedState. The
                                      // test checks that the value still arrives, in a single
                                      // build.
                                      const auto* dir = c.getInheritedViewOfExactType<Directionality>();
                                      seen = dir ? dir->textDirection() : TextDirection::ltr;
                                      return makeView<SizedBox>(1.0, 1.0);
                                    }));
  };
  host.render(tree(TextDirection::rtl));
  EXPECT_EQ(seen, TextDirection::rtl);
  EXPECT_EQ(builds, 1);
}

TEST(Views, GlobalKeysAreFoundAndMustBeUnique) {
  HeadlessHost host({100, 100});
  auto key = std::make_shared<GlobalValueKey<CounterState>>("hero");
  host.render(makeView<Column>(ViewList{makeView<SizedBox>(1.0, 1.0), makeView<Counter>(key)}));
  // A separate object with the same value and type. Finding the element through it shows that
  // global keys compare by content, not by address.
  auto equalKey = std::make_shared<GlobalValueKey<CounterState>>("hero");
  Element* e = host.binding().buildOwner().elementForGlobalKey(equalKey);
  ASSERT_TRUE(e);
  auto* state = dynamic_cast<CounterState*>(e->stateOrNull());
  ASSERT_TRUE(state);
  state->count = 7;
  // The value comparison is case sensitive, so "Hero" finds nothing.
  EXPECT_FALSE(host.binding().buildOwner().elementForGlobalKey(
      std::make_shared<GlobalValueKey<CounterState>>("Hero")));
  // Moving the keyed view under another parent keeps its state.
  host.render(makeView<Row>(ViewList{makeView<Center>(makeView<Counter>(key))}));
  Element* moved = host.binding().buildOwner().elementForGlobalKey(equalKey);
  ASSERT_TRUE(moved);
  EXPECT_EQ(dynamic_cast<CounterState*>(moved->stateOrNull())->count, 7);
  // The two keys are different objects but equal, so using both in one tree counts as a duplicate
  // and the render throws.
  EXPECT_THROW(host.render(makeView<Column>(ViewList{makeView<Counter>(key), makeView<Counter>(equalKey)})),
               DuplicateGlobalKeyError);
  // The exception passes out through a running frame. The phase has to be reset on the way, or the
  // scheduler would still appear to be inside that frame.
  EXPECT_EQ(host.binding().scheduler().schedulerPhase(), SchedulerPhase::idle);
}

TEST(Views, PostFrameCallbackRunsAfterPaint) {
  HeadlessHost host({50, 50});
  host.setRootView(makeView<ColoredBox>(Color(0xFFFF0000)));
  bool painted = false;
  // Starts as idle, a value the callback should not see, so the later check also proves that the
  // callback ran and recorded its phase.
  SchedulerPhase phase = SchedulerPhase::idle;
  host.binding().scheduler().addPostFrameCallback([&](FrameDuration) {
    // Reads the finished frame from inside the callback: red here means that painting had
    // completed before post-frame callbacks started.
    painted = host.frame().pixelAt(10, 10) == Color(0xFFFF0000);
    phase = host.binding().scheduler().schedulerPhase();
  });
  host.pump();
  EXPECT_TRUE(painted);
  EXPECT_EQ(phase, SchedulerPhase::postFrameCallbacks);
  EXPECT_EQ(host.binding().scheduler().schedulerPhase(), SchedulerPhase::idle);
}

TEST(Scheduler, TickerAdvancesWithTheFakeClockAndCanBeMuted) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  Scheduler scheduler(&loop);
  std::vector<long> ticks;
  // Elapsed time counts microseconds, so dividing by 1000 records milliseconds.
  Ticker ticker(scheduler, [&](FrameDuration elapsed) { ticks.push_back(long(elapsed.count() / 1000)); });
  ticker.start();
  loop.runUntilIdle();  // first frame: elapsed 0
  clock.advance(std::chrono::milliseconds(16));
  clock.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(ticks, (std::vector<long>{0, 16, 32}));
  ticker.setMuted(true);
  // While muted the ticker neither ticks nor asks for frames, so the scheduler can go idle.
  clock.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_FALSE(scheduler.hasScheduledFrame());
  ticker.setMuted(false);
  clock.advance(std::chrono::milliseconds(16));
  // Four intervals since the start, 4 * 16 = 64, although the third brought no tick.
  EXPECT_EQ(ticks.back(), 64);  // time kept running while muted
  ticker.stop();
  clock.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(ticks.size(), 4u);
}

// A frame pumped by hand while the loop's frame is pending takes its place: each pump is one
// frame, and a running ticker then gets one frame per interval however often it was pumped.
TEST(Scheduler, PumpedFramesLeaveOneFrameChainToATicker) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  Scheduler scheduler(&loop);
  int ticks = 0;
  Ticker ticker(scheduler, [&](FrameDuration) { ++ticks; });
  ticker.start();
  for (int pumped = 1; pumped <= 5; ++pumped) {
    scheduler.pumpFrame();
    // One millisecond is shorter than the 16 ms frame interval, so no frame of the loop's own
    // comes due between pumps and the count equals the number of pumps.
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(scheduler.frameCount(), pumped);
  }
  // Counts from here on, so the ticks caused by the hand-pumped frames are left out of the total.
  ticks = 0;
  clock.advance(std::chrono::milliseconds(160));
  // 160 ms at 16 ms per frame gives 10 more frames. If the five pumps had each left a pending
  // frame behind, several chains would run side by side and the count would be higher.
  EXPECT_EQ(scheduler.frameCount(), 5 + 10);
  EXPECT_EQ(ticks, 10);
  ticker.stop();
  clock.advance(std::chrono::milliseconds(160));
  EXPECT_EQ(ticks, 10);
  EXPECT_FALSE(scheduler.hasScheduledFrame());
}

TEST(Scheduler, PhasesAndMicrotasksWithinAFrame) {
  // Built without an event loop, so the frames in this test are the ones pumped by hand with
  // explicit times.
  Scheduler scheduler;
  std::vector<std::string> order;
  scheduler.scheduleFrameCallback([&](FrameDuration) {
    order.push_back("transient");
    // Queued during the transient phase, the microtask has to run before the persistent callbacks
    // start, not at the end of the frame.
    scheduler.scheduleMicrotask([&] { order.push_back("microtask"); });
  });
  scheduler.addPersistentFrameCallback([&](FrameDuration) {
    order.push_back(scheduler.schedulerPhase() == SchedulerPhase::persistentCallbacks ? "persistent" : "?");
  });
  scheduler.addPostFrameCallback([&](FrameDuration) { order.push_back("post"); });
  scheduler.pumpFrame(FrameDuration(1000));
  EXPECT_EQ(order, (std::vector<std::string>{"transient", "microtask", "persistent", "post"}));
  scheduler.pumpFrame(FrameDuration(2000));
  // The first frame logged four entries and the second adds one, from the persistent callback. The
  // transient callback is also used up after a single frame.
  EXPECT_EQ(order.size(), 5u);  // post-frame callbacks run once
}

TEST(Views, LayoutBuilderBuildsFromConstraints) {
  HeadlessHost host({300, 100});
  std::vector<double> widths;
  auto tree = [&](double w) {
    // Center loosens the root constraints so that the SizedBox can be exactly w wide; it then
    // hands the builder a maximum width of w.
    return makeView<Center>(
        makeView<SizedBox>(w, 50.0, makeView<LayoutBuilder>([&](BuildContext&, const BoxConstraints& c) {
                             widths.push_back(c.maxWidth);
                             return makeView<SizedBox>(c.maxWidth / 2, 10.0);
                           })));
  };
  host.render(tree(200));
  host.render(tree(120));
  // One entry per render: the builder ran once for each new constraint, with 200 and then 120.
  EXPECT_EQ(widths, (std::vector<double>{200, 120}));
}

TEST(Views, BasicViewsLayOutTheirRenderBoxes) {
  HeadlessHost host({200, 100});
  StackParentData pos;
  pos.right = 10;
  pos.bottom = 10;
  host.render(makeView<Stack>(ViewList{
      makeView<Padding>(EdgeInsets::all(10),
                        makeView<Row>(ViewList{makeView<SizedBox>(30.0, 20.0),
                                               makeView<Expanded>(makeView<ColoredBox>(colors::black))})),
      makeView<Positioned>(pos, makeView<SizedBox>(20.0, 20.0)),
  }));
  auto* stack = static_cast<RenderContainerBox*>(host.binding().renderView(0)->child());
  ASSERT_EQ(stack->childCount(), 2);
  EXPECT_EQ(stack->size(), Size(200, 100));
  auto* row = static_cast<RenderFlex*>(static_cast<RenderProxyBox*>(stack->childAt(0))->child());
  // The padding leaves 200 - 20 = 180 for the row; the fixed box takes 30 and Expanded gets the
  // other 150.
  EXPECT_EQ(row->childAt(1)->size().width, 180 - 30);
  // Measured from the right and bottom edges: 200 - 10 - 20 = 170 and 100 - 10 - 20 = 70.
  EXPECT_EQ(RenderBox::childOffset(*stack->childAt(1)), Offset(170, 70));
  // Changing a Positioned updates the parent data in place.
  pos.right = 0;
  host.render(makeView<Stack>(ViewList{
      makeView<Padding>(EdgeInsets::all(10),
                        makeView<Row>(ViewList{makeView<SizedBox>(30.0, 20.0),
                                               makeView<Expanded>(makeView<ColoredBox>(colors::black))})),
      makeView<Positioned>(pos, makeView<SizedBox>(20.0, 20.0)),
  }));
  // With right = 0 the box moves to 200 - 20 = 180. The stack pointer from the first render is
  // used again, so this also relies on the render object being kept.
  EXPECT_EQ(RenderBox::childOffset(*stack->childAt(1)), Offset(180, 70));
}

TEST(Views, TextUsesDefaultStyleAndMediaScale) {
  HeadlessHost host({400, 100});
  TextStyle base;
  base.fontSize = 10;
  auto tree = [&](double scale) {
    MediaQueryData data;
    data.size = {400, 100};
    data.textScaleFactor = scale;
    // The media size matches the host; the scale factor is the one input that differs between the
    // two renders.
    return makeView<MediaQuery>(
        data,
        makeView<Align>(Alignment::topLeft(), makeView<DefaultTextStyle>(base, makeView<Text>("Hello"))));
  };
  host.render(tree(1));
  // Walks down to the paragraph by its debug name. At a level with several children it follows the
  // last one, which is enough for this single-child chain. It is called again after the second
  // render instead of keeping the pointer.
  auto findParagraph = [&]() -> RenderBox* {
    RenderObject* node = host.binding().renderView(0)->child();
    while (node && node->debugName() != "RenderParagraph") {
      RenderObject* next = nullptr;
      node->visitChildren([&](RenderObject& c) { next = &c; });
      node = next;
    }
    return static_cast<RenderBox*>(node);
  };
  const double h1 = findParagraph()->size().height;
  host.render(tree(2));
  // Doubling the scale should double the line height; the 1.5 pixel tolerance leaves room for
  // rounding.
  EXPECT_NEAR(findParagraph()->size().height, h1 * 2, 1.5);
}

TEST(Views, ListenerReceivesTapsWithLocalPositions) {
  // A pixel ratio of 2 tells the two units apart: taps and local positions are in logical pixels,
  // the frame is in physical ones.
  HeadlessHost host({100, 100}, 2.0);
  std::vector<Offset> downs;
  int ups = 0;
  auto listener = std::make_shared<Listener>(makeView<ColoredBox>(colors::black));
  listener->onPointerDown = [&](const PointerEvent& e) { downs.push_back(e.localPosition); };
  listener->onPointerUp = [&](const PointerEvent&) { ++ups; };
  host.render(makeView<Padding>(EdgeInsets::fromLTRB(20, 10, 0, 0), listener));
  host.tap({30, 15});
  host.tap({5, 5});  // outside the listener
  ASSERT_EQ(downs.size(), 1u);
  // The padding shifts the listener by (20, 10), so the tap at (30, 15) arrives as (10, 5).
  EXPECT_EQ(downs[0], Offset(10, 5));
  EXPECT_EQ(ups, 1);
  // 100 logical pixels at ratio 2.
  EXPECT_EQ(host.frame().width(), 200);  // physical pixels
}

TEST(Binding, PointerEventsWaitWhileLockedAndViewsKnowTheirId) {
  // The last argument is the view id. An unusual value such as 7 shows that the id seen in the
  // tree is the host's own and not a default.
  HeadlessHost host({100, 100}, 1.0, 7);
  int downs = 0;
  std::optional<int64_t> seenView;
  auto listener = std::make_shared<Listener>(makeView<Builder>([&](BuildContext& c) {
    seenView = ViewScope::maybeOf(c);
    return makeView<ColoredBox>(colors::black);
  }));
  listener->onPointerDown = [&](const PointerEvent&) { ++downs; };
  host.render(listener);
  EXPECT_EQ(seenView, std::optional<int64_t>(7));
  // Inside the lock a pointer event is queued instead of dispatched; the queue is delivered when
  // the lock ends. Hence one pending event and no call inside, then one call and an empty queue
  // after.
  host.binding().lockEvents([&] {
    host.sendPointer(PointerChange::down, {50, 50});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(host.binding().pendingPointerEvents().size(), 1u);
  });
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(host.binding().pendingPointerEvents().empty());
}

TEST(Views, ValueListenableBuilderRebuildsOnChange) {
  HeadlessHost host({100, 100});
  auto width = std::make_shared<ValueNotifier<double>>(10.0);
  host.render(makeView<Center>(makeView<ValueListenableBuilder<double>>(
      width, [](BuildContext&, const double& w) { return makeView<SizedBox>(w, 5.0); })));
  // Center's render object is kept over the rebuild, but its child is fetched anew for each check.
  auto* center = static_cast<RenderProxyBox*>(host.binding().renderView(0)->child());
  EXPECT_EQ(center->child()->size().width, 10);
  // The notifier marks the builder for rebuild; the new width shows after the next pumped frame,
  // with no new root view.
  width->setValue(30);
  host.pump();
  EXPECT_EQ(center->child()->size().width, 30);
}
