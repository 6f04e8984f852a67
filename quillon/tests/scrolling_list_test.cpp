#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "scrolling_test_support.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using scrolling_test::findRender;
using scrolling_test::PointerScript;

std::vector<int> indicesOf(const RenderSliverMultiBoxAdaptor& sliver) {
  std::vector<int> out;
  for (const auto& [index, child] : sliver.children()) out.push_back(index);
  return out;
}

std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// A 10,000-item list of 50-pixel items in a 200 × 400 window, with frames on a fake clock.
struct ListFixture {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 400}};
  std::shared_ptr<ScrollController> controller = std::make_shared<ScrollController>();
  std::set<int> built;
  int buildCalls = 0;

  explicit ListFixture(double cacheExtent) {
    auto list = ListView::builder(
        [this](BuildContext&, int i) {
          ++buildCalls;
          built.insert(i);
          return std::make_shared<SizedBox>(std::nullopt, 50.0,
                                            makeView<ColoredBox>(Color(0xFF000000u | uint32_t(i))));
        },
        10000);
    list->controller = controller;
    list->cacheExtent = cacheExtent;
    host.render(list);
  }
  RenderSliverMultiBoxAdaptor& sliver() {
    return *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  }
  ScrollPosition& position() { return *controller->position(); }
};

TEST(LazyList, BuildsOnlyTheVisibleItemsAndScrollsByWheel) {
  ListFixture f(0);
  EXPECT_EQ(indicesOf(f.sliver()), range(0, 7));
  EXPECT_EQ(f.buildCalls, 8);
  EXPECT_EQ(f.position().maxScrollExtent(), 10000 * 50 - 400);

  PointerScript pointer{f.host};
  pointer.wheel({100, 200}, {0, 120});
  f.clock.advance(20ms);
  EXPECT_EQ(f.controller->offset(), 120);
  // 120 … 520 shows items 2 to 10; the two scrolled away are gone.
  EXPECT_EQ(indicesOf(f.sliver()), range(2, 10));
  EXPECT_EQ(f.built, std::set<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The item under a point follows the scroll.
  HitTestResult hit;
  f.host.binding().renderView(0)->hitTest(hit, {100, 10});
  EXPECT_EQ(hit.path().front().target->parent(), f.sliver().childAtIndex(2));

  // A horizontal wheel does not move a vertical list; the wheel stops at the start.
  pointer.wheel({100, 200}, {300, 0});
  pointer.wheel({100, 200}, {0, -500});
  f.clock.advance(20ms);
  EXPECT_EQ(f.controller->offset(), 0);
  EXPECT_EQ(indicesOf(f.sliver()), range(0, 7));
}

TEST(LazyList, CacheExtentBuildsAheadOnBothSides) {
  ListFixture f(100);
  EXPECT_EQ(indicesOf(f.sliver()), range(0, 9));  // 400 + 100 below
  f.controller->jumpTo(1000);
  f.clock.advance(20ms);
  EXPECT_EQ(indicesOf(f.sliver()), range(18, 29));  // 900 … 1500
}

TEST(LazyList, FlingEndsWhereTheFrictionSimulationSays) {
  ListFixture f(0);
  PointerScript pointer{f.host};
  // 200 pixels up in 100 ms: 2000 pixels per second at release.
  pointer.drag({100, 300}, {0, -200}, 10, 10000);
  const double released = f.controller->offset();
  EXPECT_EQ(released, 200);
  EXPECT_EQ(f.position().activity(), ScrollActivity::ballistic);
  EXPECT_NEAR(f.position().activityVelocity(), 2000, 1e-6);
  const double expected =
      FrictionScrollSimulation(released, 2000, f.position().physics().tolerance()).restingPosition();
  EXPECT_NEAR(expected, released + 2000 / -std::log(0.135), 1e-9);

  f.clock.advance(1s);
  const double midway = f.controller->offset();
  EXPECT_GT(midway, released);
  EXPECT_LT(midway, expected);
  f.clock.advance(4s);
  EXPECT_EQ(f.position().activity(), ScrollActivity::idle);
  EXPECT_NEAR(f.controller->offset(), expected, 1e-9);
  // Only the items the fling passed were ever built, and only the visible ones remain.
  const int first = int(expected / 50), last = int(std::ceil((expected + 400) / 50)) - 1;
  EXPECT_EQ(indicesOf(f.sliver()), range(first, last));
  EXPECT_LE(f.buildCalls, last + 1);
}

TEST(LazyList, PointerDownStopsAFlingAndASlowReleaseDoesNotFling) {
  ListFixture f(0);
  PointerScript pointer{f.host};
  pointer.drag({100, 300}, {0, -200}, 10, 10000);
  f.clock.advance(200ms);
  pointer.send(PointerChange::down, {100, 300}, 400000);
  const double held = f.controller->offset();
  f.clock.advance(500ms);
  EXPECT_EQ(f.controller->offset(), held);
  pointer.send(PointerChange::up, {100, 300}, 900000);
  f.clock.advance(500ms);
  EXPECT_EQ(f.controller->offset(), held);
  // Dragging and holding still before letting go.
  pointer.drag({100, 300}, {0, -100}, 5, 10000, 2000000, 300000);
  f.clock.advance(1s);
  EXPECT_EQ(f.controller->offset(), held + 100);
}

TEST(LazyList, ItemsOfDifferentExtentsAreMeasuredAndTheOffsetCorrected) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({100, 100});
  auto controller = std::make_shared<ScrollController>(0);
  // Items 0–9 are 10 high, the rest 30: the estimate from the first ones is too small further on.
  auto list = ListView::builder(
      [](BuildContext&, int i) { return std::make_shared<SizedBox>(std::nullopt, i < 10 ? 10.0 : 30.0); },
      100);
  list->controller = controller;
  list->cacheExtent = 0;
  host.render(list);
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  EXPECT_EQ(indicesOf(sliver), range(0, 9));
  EXPECT_EQ(controller->position()->maxScrollExtent(), 100 * 10 - 100);  // all assumed 10 high
  for (int i = 0; i < 10; ++i) {
    controller->position()->pointerScroll(100);
    host.pump();
  }
  // 100 + 90 × 30 = 2800 of content once every item is measured.
  controller->position()->pointerScroll(1e6);
  host.pump();
  controller->position()->pointerScroll(1e6);
  host.pump();
  EXPECT_EQ(controller->position()->maxScrollExtent(), 2800 - 100);
  EXPECT_EQ(controller->offset(), 2700);
  EXPECT_EQ(indicesOf(sliver), range(96, 99));
  // Back at the start, everything lines up from 0 again.
  controller->jumpTo(0);
  host.pump();
  EXPECT_EQ(indicesOf(sliver), range(0, 9));
  EXPECT_EQ(RenderSliverMultiBoxAdaptor::layoutOffsetOf(*sliver.childAtIndex(0)), 0);
}

TEST(LazyList, AFarJumpBuildsTheItemsWhereItLandsNotThoseOnTheWay) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({100, 100});
  auto controller = std::make_shared<ScrollController>(0);
  int builds = 0;
  // 100,000 items of 20 to 60, 40 on average.
  auto list = ListView::builder(
      [&builds](BuildContext&, int i) {
        ++builds;
        return std::make_shared<SizedBox>(std::nullopt, 20.0 + 10.0 * (i % 5));
      },
      100000);
  list->controller = controller;
  list->cacheExtent = 0;
  host.render(list);
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  // A jump to the middle lands at the item estimated there from those built (0 to 3, 35 on
  // average), building only what it shows.
  builds = 0;
  controller->jumpTo(2e6);
  host.pump();
  EXPECT_LT(builds, 20);
  EXPECT_NEAR(indicesOf(sliver).front(), 2e6 / 35, 5);
  // A short way back measures each item on the way: the items shown keep their offsets.
  const int landed = indicesOf(sliver).front();
  controller->jumpTo(2e6 - 4000);
  host.pump();
  EXPECT_NEAR(indicesOf(sliver).front(), landed - 100, 3);
  // Scrolling on to the start, the estimated offsets are corrected: item 0 is at 0, at offset 0.
  builds = 0;
  controller->jumpTo(0);
  host.pump();
  EXPECT_LT(builds, 20);
  EXPECT_EQ(indicesOf(sliver).front(), 0);
  EXPECT_EQ(RenderSliverMultiBoxAdaptor::layoutOffsetOf(*sliver.childAtIndex(0)), 0);
  // Back up from a far jump, by far jumps and then by small steps, ends at the start too.
  controller->jumpTo(30000);
  host.pump();
  controller->jumpTo(3e6);
  host.pump();
  for (int step = 0; step < 400 && indicesOf(sliver).front() > 0; ++step) {
    controller->jumpTo(std::max(0.0, controller->offset() - 90000.0));
    host.pump();
  }
  for (int step = 0; step < 100 && controller->offset() > 0; ++step) {
    controller->position()->pointerScroll(-100);
    host.pump();
  }
  EXPECT_EQ(indicesOf(sliver).front(), 0);
  EXPECT_EQ(controller->offset(), 0);
  EXPECT_EQ(RenderSliverMultiBoxAdaptor::layoutOffsetOf(*sliver.childAtIndex(0)), 0);
}

// The first item may take no room at first (a chat's newest message before its first words);
// once it grows, it pushes the others on instead of being taken for an item scrolled past.
TEST(LazyList, AnEmptyFirstItemStaysAtTheStartWhenItGrows) {
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "forward");
    HeadlessHost host({100, 100});
    auto controller = std::make_shared<ScrollController>();
    auto build = [&](double first) {
      auto list = ListView::builder(
          [first](BuildContext&, int i) {
            return std::make_shared<SizedBox>(std::nullopt, i == 0 ? first : 30.0);
          },
          10);
      list->reverse = reverse;
      list->controller = controller;
      return list;
    };
    host.render(build(0));
    auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
    EXPECT_NE(sliver.childAtIndex(0), nullptr);
    host.render(build(40));
    EXPECT_EQ(controller->offset(), 0);
    ASSERT_NE(sliver.childAtIndex(0), nullptr);
    EXPECT_EQ(sliver.childAtIndex(0)->localToGlobal({}), Offset(0, reverse ? 60 : 0));
    EXPECT_EQ(sliver.childAtIndex(1)->localToGlobal({}), Offset(0, reverse ? 30 : 40));
  }
}

TEST(LazyList, ARebuiltListUpdatesItsBuiltItemsInPlace) {
  HeadlessHost host({100, 100});
  auto controller = std::make_shared<ScrollController>(25);
  auto build = [&](Color color) {
    auto list = ListView::builder([color](BuildContext&, int) { return makeView<ColoredBox>(color); }, 1000);
    list->itemExtent = 50;
    list->cacheExtent = 0;
    list->controller = controller;
    return list;
  };
  host.render(build(colors::black));
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  RenderBox* first = sliver.childAtIndex(0);
  EXPECT_EQ(indicesOf(sliver), range(0, 2));
  host.render(build(colors::white));
  EXPECT_EQ(sliver.childAtIndex(0), first);  // same element, same render box
  EXPECT_EQ(controller->offset(), 25);       // the position survived the rebuild
  EXPECT_EQ(host.frame().pixelAt(50, 10), colors::white);
}

// An item that keeps what was typed into it, as a card's text field would.
class Note : public StatefulView {
 public:
  explicit Note(const std::string& name) : StatefulView(makeValueKey(name)), name(name) {}
  std::string name;
  std::unique_ptr<State> createState() const override;
};

class NoteState : public StateOf<Note> {
 public:
  std::string typed;
  ViewRef build(BuildContext&) override { return std::make_shared<SizedBox>(std::nullopt, 30.0); }
};

std::unique_ptr<State> Note::createState() const { return std::make_unique<NoteState>(); }

std::map<std::string, NoteState*> notesOf(HeadlessHost& host) {
  std::map<std::string, NoteState*> out;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto* s = dynamic_cast<NoteState*>(e.stateOrNull())) out[s->view().name] = s;
    e.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  return out;
}

// A list of notes that finds each built note's new index by its name.
std::shared_ptr<ListView> notes(std::vector<std::string> names, bool keyed) {
  auto shared = std::make_shared<std::vector<std::string>>(std::move(names));
  ChildIndexFinder find = [shared](const Key& key) -> std::optional<int> {
    const auto* named = dynamic_cast<const ValueKey<std::string>*>(&key);
    auto it = named ? std::find(shared->begin(), shared->end(), named->value()) : shared->end();
    return it == shared->end() ? std::nullopt : std::optional<int>(int(it - shared->begin()));
  };
  return ListView::builder(
      [shared](BuildContext&, int i) { return std::make_shared<Note>((*shared)[size_t(i)]); },
      int(shared->size()), keyed ? find : nullptr);
}

// Items coming, going or trading places keep the state of the built ones that remain, once
// the list can find an item's index by its key; by index alone every shifted item starts over.
TEST(LazyList, AKeyedListMovesItsBuiltItemsWithTheirState) {
  struct Case {
    std::vector<std::string> before, after;
    bool keyed;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {{"b", "c"}, {"a", "b", "c"}, true, {"b", "c"}},
      {{"a", "b", "c"}, {"a", "c"}, true, {"a", "c"}},
      {{"a", "b", "c"}, {"c", "b", "a"}, true, {"a", "b", "c"}},
      {{"b", "c"}, {"a", "b", "c"}, false, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.before.size() + 10 * test.after.size() + 100 * test.keyed);
    HeadlessHost host({100, 200});
    host.render(notes(test.before, test.keyed));
    const std::map<std::string, NoteState*> before = notesOf(host);
    for (const auto& [name, state] : before) state->typed = "typed in " + name;
    host.render(notes(test.after, test.keyed));
    const std::map<std::string, NoteState*> after = notesOf(host);
    ASSERT_EQ(after.size(), test.after.size());
    auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
    for (size_t i = 0; i < test.after.size(); ++i) {
      const std::string& name = test.after[i];
      const bool kept = std::count(test.kept.begin(), test.kept.end(), name) > 0;
      EXPECT_EQ(after.at(name)->typed, kept ? "typed in " + name : "") << name;
      // Each note sits at its own index and place.
      ASSERT_NE(sliver.childAtIndex(int(i)), nullptr);
      EXPECT_EQ(sliver.childAtIndex(int(i))->localToGlobal({}), Offset(0, 30.0 * double(i))) << name;
    }
  }
}

// An item put before the first while the list shows its start (a chat's newest message at its
// foot) shows there; scrolled into the list, what is on screen stays where it is.
TEST(LazyList, AnItemPutFirstShowsAtTheStartElseTheViewStays) {
  for (const bool reverse : {false, true})
    for (const double offset : {0.0, 45.0}) {
      SCOPED_TRACE(std::string(reverse ? "reversed " : "forward ") + std::to_string(offset));
      HeadlessHost host({100, 100});
      auto controller = std::make_shared<ScrollController>(offset);
      auto build = [&](std::vector<std::string> names) {
        auto list = notes(std::move(names), true);
        list->reverse = reverse;
        list->controller = controller;
        return list;
      };
      std::vector<std::string> names;
      for (char c = 'b'; c <= 'k'; ++c) names.emplace_back(1, c);
      host.render(build(names));
      auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
      RenderBox* d = sliver.childAtIndex(2);
      ASSERT_NE(d, nullptr);
      const Offset place = d->localToGlobal({});
      names.insert(names.begin(), "a");
      host.render(build(names));
      EXPECT_EQ(sliver.childAtIndex(3), d);  // the same box, one index on
      if (offset == 0) {
        EXPECT_EQ(controller->offset(), 0);
        EXPECT_EQ(sliver.childAtIndex(0)->localToGlobal({}), Offset(0, reverse ? 70 : 0));
        EXPECT_EQ(d->localToGlobal({}), place + Offset(0, reverse ? -30 : 30));
      } else {
        EXPECT_EQ(controller->offset(), offset + 30);
        EXPECT_EQ(d->localToGlobal({}), place);
      }
    }
}

// Items put first while the list is scrolled far from its start (a chat's new messages while
// the user reads old ones) are not built, so the offsets of the built items leave no room for
// them. Scrolling back to the start then builds them one by one: every frame stays filled, and
// what is on screen moves by the scrolled distance only, however many came.
TEST(LazyList, ItemsPutFirstFarAwayAreMadeRoomForAsTheListScrollsBack) {
  for (const bool reverse : {false, true})
    for (const int added : {3, 25}) {
      SCOPED_TRACE(std::string(reverse ? "reversed " : "forward ") + std::to_string(added));
      HeadlessHost host({100, 100});
      auto controller = std::make_shared<ScrollController>(900);
      auto build = [&](std::vector<std::string> names) {
        auto list = notes(std::move(names), true);
        list->reverse = reverse;
        list->controller = controller;
        return list;
      };
      std::vector<std::string> names;
      for (int i = 0; i < 50; ++i) names.push_back("old " + std::to_string(i));
      host.render(build(names));
      for (int i = 0; i < added; ++i) names.insert(names.begin(), "new " + std::to_string(i));
      host.render(build(names));
      auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
      const double step = reverse ? -20 : 20;
      for (int frame = 0; frame < 200 && controller->offset() > 0; ++frame) {
        SCOPED_TRACE(frame);
        // The item at the leading edge, and where it is drawn.
        const double leading = controller->offset();
        RenderBox* shown = nullptr;
        for (const auto& [index, child] : sliver.children()) {
          const double from = RenderSliverMultiBoxAdaptor::layoutOffsetOf(*child);
          if (from <= leading && leading < from + 30) shown = child.get();
        }
        ASSERT_NE(shown, nullptr);
        const Offset before = shown->localToGlobal({});
        const double distance = std::min(20.0, leading);
        controller->position()->pointerScroll(-20);
        host.pump();
        ASSERT_EQ(sliver.geometry().paintExtent, 100) << "no blank frame";
        EXPECT_EQ(shown->localToGlobal({}), before + Offset(0, step * distance / 20)) << "no jump";
      }
      EXPECT_EQ(controller->offset(), 0);
      ASSERT_NE(sliver.childAtIndex(0), nullptr);
      EXPECT_EQ(notesOf(host).count("new " + std::to_string(added - 1)), 1u);
      EXPECT_EQ(sliver.childAtIndex(0)->localToGlobal({}), Offset(0, reverse ? 70 : 0));
    }
}

// A row that counts its states alive and made, as a row holding a text field would hold one.
struct RowStates {
  int made = 0, alive = 0;
};

class CountedRow : public StatefulView {
 public:
  CountedRow(RowStates& states, int index) : states(states), index(index) {}
  RowStates& states;
  int index;
  std::unique_ptr<State> createState() const override;
};

class CountedRowState : public StateOf<CountedRow> {
 public:
  explicit CountedRowState(RowStates& states) : states_(states) { ++states_.made, ++states_.alive; }
  ~CountedRowState() override { --states_.alive; }
  ViewRef build(BuildContext&) override {
    return makeView<ColoredBox>(Color(0xFF000000u | uint32_t(view().index * 2654435761u)));
  }

 private:
  RowStates& states_;
};

std::unique_ptr<State> CountedRow::createState() const { return std::make_unique<CountedRowState>(states); }

// Rows that left the view keep their elements when the list asks: a jump back finds the very
// rows it left, shown as a whole repaint shows them, and no more rows are kept than are shown.
TEST(LazyList, RowsThatLeftTheViewComeBackAsTheyWereAndAreKeptNoMoreThanShown) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 400});
  auto controller = std::make_shared<ScrollController>();
  RowStates states;
  // The same view for an index each time, as the code editor hands back an unchanged row.
  std::map<int, ViewRef> rows;
  auto list = ListView::builder(
      [&](BuildContext&, int i) {
        ViewRef& row = rows[i];
        if (!row) row = std::make_shared<CountedRow>(states, i);
        return row;
      },
      10000);
  list->itemExtent = 50;
  list->cacheExtent = 0;
  list->controller = controller;
  list->delegate.keepsLeftChildren = true;
  host.render(list);
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  const std::vector<int> shown = indicesOf(sliver);
  ASSERT_EQ(shown, range(0, 7));
  std::vector<RenderBox*> boxes;
  for (int i : shown) boxes.push_back(sliver.childAtIndex(i));
  const Image first = host.frame();

  controller->jumpTo(5000);
  host.pump();
  EXPECT_EQ(indicesOf(sliver), range(100, 107));
  controller->jumpTo(0);
  host.pump();
  EXPECT_EQ(states.made, 16) << "the rows that came back were made again";
  for (int i : shown) EXPECT_EQ(sliver.childAtIndex(i), boxes[size_t(i)]) << i;
  const Image back = host.frame();
  const Image whole = binding.renderView(host.viewId())->compositeFrame();
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      ASSERT_EQ(back.pixelAt(x, y), whole.pixelAt(x, y)) << x << "," << y;
      ASSERT_EQ(back.pixelAt(x, y), first.pixelAt(x, y)) << x << "," << y;
    }

  // Jumps to ever new places keep the last rows left, as many as are shown, and no more.
  for (int jump = 1; jump <= 6; ++jump) {
    controller->jumpTo(1000.0 * jump * 7);
    host.pump();
    EXPECT_LE(states.alive, 2 * 8) << jump;
  }
  const int made = states.made;
  controller->jumpTo(1000.0 * 5 * 7);
  host.pump();
  EXPECT_EQ(states.made, made) << "the rows left last come back";
  controller->jumpTo(0);
  host.pump();
  EXPECT_EQ(states.made, made + 8) << "rows left long ago are made again";
}

// The tint the rows of the next test read from above them.
class RowTint : public InheritedView {
 public:
  RowTint(std::uint32_t argb, ViewRef child) : InheritedView(std::move(child)), argb(argb) {}
  std::uint32_t argb;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const RowTint&>(old).argb != argb;
  }
};

// Fills its box with one colour and counts the paintings of the rows.
// With `live`, it paints the colour there, and again each time `changes` notifies.
class CountedFill : public CustomPainter {
 public:
  CountedFill(int& paints, Color color, const Color* live = nullptr, ChangeNotifier* changes = nullptr)
      : paints(paints), color(color), live(live), changes(changes) {}
  int& paints;
  Color color;
  const Color* live;
  ChangeNotifier* changes;
  Listenable* repaint() const override { return changes; }
  void paint(Canvas& canvas, Size size) override {
    ++paints;
    Paint fill;
    fill.color = live ? *live : color;
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height), fill);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    return static_cast<const CountedFill&>(old).color != color;
  }
};

// A row that paints on its own below the box the list places (as the code editor's rows do): the
// even ones in the tint above them, the others in a colour of their own. It counts its builds.
class TintedRow : public StatelessView {
 public:
  TintedRow(std::map<int, int>& builds, int& paints, int index)
      : builds(builds), paints(paints), index(index) {}
  std::map<int, int>& builds;
  int& paints;
  int index;
  // Row 1 paints this colour, repainted as it changes (as a caret blinks).
  Color* liveColor = nullptr;
  ChangeNotifier* liveChanges = nullptr;
  ViewRef build(BuildContext& context) const override {
    ++builds[index];
    const std::uint32_t own = 0xFF000000u | uint32_t(index * 2654435761u);
    const std::uint32_t argb =
        index % 2 == 0 ? context.dependOnInheritedViewOfExactType<RowTint>()->argb : own;
    return makeView<SizedBox>(std::nullopt, 50.0,
                              makeView<RepaintBoundary>(makeView<CustomPaint>(
                                  std::make_shared<CountedFill>(paints, Color(argb), liveColor, liveChanges),
                                  nullptr, Size{200, 50})));
  }
};

// A row that comes back as it left is neither built nor painted again: its kept picture shows,
// the same pixels as a whole repaint. One whose inherited view changed while it was away is built
// again and shows the change; one whose painter asked for a repaint meanwhile paints again.
TEST(LazyList, RowsThatComeBackUnchangedAreNotBuiltOrPaintedAgain) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 400});
  auto controller = std::make_shared<ScrollController>();
  std::map<int, int> builds;
  int paints = 0;
  Color liveColor(0xFF10A040u);
  ChangeNotifier liveChanges;
  std::map<int, ViewRef> rows;
  auto list = ListView::builder(
      [&](BuildContext&, int i) {
        ViewRef& row = rows[i];
        if (!row) {
          auto made = std::make_shared<TintedRow>(builds, paints, i);
          if (i == 1) made->liveColor = &liveColor, made->liveChanges = &liveChanges;
          row = made;
        }
        return row;
      },
      10000);
  list->itemExtent = 50;
  list->cacheExtent = 0;
  list->controller = controller;
  list->delegate.keepsLeftChildren = true;
  const auto jumpTo = [&](double offset) {
    controller->jumpTo(offset);
    host.pump();
    // The pictures of rows painted for the first time are kept once the loop is idle.
    loop.runUntilIdle();
  };
  const auto expectWholeRepaint = [&](const char* when) {
    const Image shown = host.frame();
    const Image whole = binding.renderView(host.viewId())->compositeFrame();
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        ASSERT_EQ(shown.pixelAt(x, y), whole.pixelAt(x, y)) << when << " " << x << "," << y;
  };
  host.render(makeView<RowTint>(0xFF2040C0u, list));
  loop.runUntilIdle();
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  ASSERT_EQ(indicesOf(sliver), range(0, 7));
  const Image first = host.frame();

  jumpTo(5000);
  jumpTo(0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(builds[i], 1) << "row " << i << " was built again";
  paints = 0;
  jumpTo(5000);
  jumpTo(0);
  EXPECT_EQ(paints, 0) << "the rows that came back were painted again";
  expectWholeRepaint("back unchanged");
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x)
      ASSERT_EQ(host.frame().pixelAt(x, y), first.pixelAt(x, y)) << x << "," << y;

  // Away from the first rows, the tint changes: the ones that read it are built again on their
  // way back, the others stay as they were.
  jumpTo(5000);
  host.render(makeView<RowTint>(0xFFC04020u, list));
  jumpTo(0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(builds[i], i % 2 == 0 ? 2 : 1) << "row " << i;
  EXPECT_EQ(paints, 4 + 4) << "the tinted rows shown, then the tinted ones that came back";
  expectWholeRepaint("back after the tint changed");
  EXPECT_EQ(host.frame().pixelAt(10, 10), Color(0xFFC04020u));

  // A painter that asks for a repaint while its row is away paints it when it comes back.
  jumpTo(5000);
  liveColor = Color(0xFF6020E0u);
  liveChanges.notifyListeners();
  jumpTo(0);
  expectWholeRepaint("back after a painter changed");
  EXPECT_EQ(host.frame().pixelAt(10, 60), liveColor);
}

TEST(LazyGrid, BuildsTheTilesOfTheVisibleLines) {
  HeadlessHost host({300, 300});
  auto grid = std::make_shared<GridView>(
      SliverChildBuilderDelegate{[](BuildContext&, int) { return makeView<ColoredBox>(colors::black); }, 100},
      std::make_shared<SliverGridDelegateWithFixedCrossAxisCount>(3));
  grid->cacheExtent = 0;
  auto controller = std::make_shared<ScrollController>();
  grid->controller = controller;
  host.render(grid);
  auto& sliver = *findRender<RenderSliverMultiBoxAdaptor>(*host.binding().renderView(0));
  EXPECT_EQ(indicesOf(sliver), range(0, 8));
  EXPECT_EQ(sliver.childAtIndex(4)->size(), Size(100, 100));
  EXPECT_EQ(sliver.childAtIndex(5)->localToGlobal({}), Offset(200, 100));
  EXPECT_EQ(controller->position()->maxScrollExtent(), 34 * 100 - 300);
  controller->jumpTo(150);
  host.pump();
  EXPECT_EQ(indicesOf(sliver), range(3, 14));
  EXPECT_EQ(sliver.childAtIndex(3)->localToGlobal({}), Offset(0, -50));

  SliverConstraints c;
  c.crossAxisExtent = 310;
  SliverGridDelegateWithMaxCrossAxisExtent widest(100);
  widest.crossAxisSpacing = 5;
  const SliverGridLayout layout = widest.getLayout(c);
  EXPECT_EQ(layout.crossAxisCount, 3);
  EXPECT_DOUBLE_EQ(layout.childCrossAxisExtent, 100);
}

TEST(SingleChildScrollView, ScrollsItsChildByPaintOffsetAndNestedWheelsGoOutwardAtTheEdge) {
  HeadlessHost host({100, 100});
  auto outer = std::make_shared<ScrollController>();
  auto inner = std::make_shared<ScrollController>();
  auto innerView = std::make_shared<SingleChildScrollView>(std::make_shared<SizedBox>(100.0, 300.0));
  innerView->controller = inner;
  auto column = std::make_shared<Column>(ViewList{std::make_shared<SizedBox>(100.0, 100.0, innerView),
                                                  std::make_shared<SizedBox>(100.0, 200.0)});
  auto outerView = std::make_shared<SingleChildScrollView>(column);
  outerView->controller = outer;
  host.render(outerView);
  EXPECT_EQ(outer->position()->maxScrollExtent(), 200);
  EXPECT_EQ(inner->position()->maxScrollExtent(), 200);
  PointerScript pointer{host};
  pointer.wheel({50, 50}, {0, 150});
  pointer.wheel({50, 50}, {0, 150});  // the inner view reaches its end; the rest is not passed on
  host.pump();
  EXPECT_EQ(inner->offset(), 200);
  EXPECT_EQ(outer->offset(), 0);
  const int layouts = host.binding().pipelineOwner(0)->layoutCount;
  pointer.wheel({50, 50}, {0, 50});  // at its end the inner view lets the outer one scroll
  host.pump();
  EXPECT_EQ(inner->offset(), 200);
  EXPECT_EQ(outer->offset(), 50);
  EXPECT_EQ(host.binding().pipelineOwner(0)->layoutCount, layouts);  // a paint offset, no layout
}

}  // namespace
}  // namespace quillon
