/*
 * Checks how a row of panes shares out its width, first on the controller alone and then through a
 * rendered view. The controller tests pass a width to `layout` and compare the returned spans, or
 * count listener calls. The view tests render into a headless host, and the pane builder records
 * the extent it is given for each id. Those records change only when panes are built, so a test
 * must advance the fake clock or pump the host after a change before it reads them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/panes/multi_pane_view.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace panes_test {

// The minimums and two 8 pixel dividers need 300 + 160 + 240 + 16 = 716, so at the widths used
// here no pane is at its minimum until a drag puts it there.
std::vector<PaneEntry> shellRow() {
  return {
      {.id = "chat", .size = PaneSize::pixels(400), .minSize = PaneSize::pixels(300)},
      {.id = "preview", .size = PaneSize::fraction(1), .minSize = PaneSize::pixels(160)},
      {.id = "right", .size = PaneSize::pixels(300), .minSize = PaneSize::pixels(240)},
  };
}

std::vector<double> extentsOf(const std::vector<PaneSpan>& spans) {
  std::vector<double> out;
  for (const PaneSpan& s : spans) out.push_back(s.extent);
  return out;
}

TEST(PaneController, PixelPanesKeepTheirSizeAndSharesSplitTheRest) {
  PaneController row(shellRow());
  const auto spans = row.layout(1440);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(extentsOf(spans), (std::vector<double>{400, 1440 - 700 - 16, 300}));
  EXPECT_EQ(spans[1].offset, 408);
  EXPECT_EQ(spans[2].offset, 408 + 724 + 8);

  // An even split by shares would give c 700 / 4.5, about 156, which is over its maximum. What c
  // gives up goes back to a and b.
  std::vector<PaneEntry> shares = {{.id = "a", .size = PaneSize::fraction(1)},
                                   {.id = "b", .size = PaneSize::fraction(2.5)},
                                   {.id = "c", .size = PaneSize::fraction(1), .maxSize = PaneSize::pixels(100)}};
  PaneController split(shares, 0);
  // c is held at 100; a and b split the remaining 600 as 1 : 2.5.
  const auto spread = extentsOf(split.layout(700));
  EXPECT_NEAR(spread[0], 600 / 3.5, 1e-9);
  EXPECT_NEAR(spread[1], 600 * 2.5 / 3.5, 1e-9);
  EXPECT_EQ(spread[2], 100);
  // A share minimum of half the extent wins over a small share.
  PaneController bounded({{.id = "a", .size = PaneSize::fraction(1), .minSize = PaneSize::fraction(0.5)},
                          {.id = "b", .size = PaneSize::fraction(9)}},
                         0);
  // By shares alone a would get 400 / 10 = 40. Its minimum is 0.5 * 400 = 200, and b takes what is
  // left.
  EXPECT_EQ(extentsOf(bounded.layout(400)), (std::vector<double>{200, 200}));
}

TEST(PaneController, HiddenAndAutoHidingPanesLeaveTheRow) {
  PaneController row(shellRow());
  int notified = 0;
  ListenerHandle listener = row.addListener([&] { ++notified; });
  row.hide("right");
  // Hiding a pane that is already hidden changes nothing, so it must not notify again.
  row.hide("right");
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(row.isVisible("right"));
  EXPECT_EQ(extentsOf(row.layout(1000)), (std::vector<double>{400, 592}));
  EXPECT_FALSE(row.isVisible("unknown"));

  PaneController narrow({{.id = "a", .minSize = PaneSize::pixels(300)},
                         {.id = "b", .minSize = PaneSize::pixels(300), .autoHide = true},
                         {.id = "c", .minSize = PaneSize::pixels(300)}},
                        0);
  // Three minimums need 900, so at 700 the pane marked `autoHide` gives way. At exactly 900 all
  // three fit and b returns.
  const auto spans = narrow.layout(700);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].id, "a");
  EXPECT_EQ(spans[1].id, "c");
  EXPECT_EQ(narrow.layout(900).size(), 3u);
}

TEST(PaneController, DraggingADividerResizesItsNeighboursWithinTheirBounds) {
  PaneController row(shellRow());
  (void)row.layout(1440);
  std::vector<bool> dragging;
  ListenerHandle listener = row.addListener([&] { dragging.push_back(row.isDragging()); });
  row.startDrag();
  row.dragDivider(0, 50);
  EXPECT_EQ(row.entry("chat")->size, PaneSize::pixels(450));
  row.dragDivider(0, -500);
  EXPECT_EQ(row.entry("chat")->size, PaneSize::pixels(300));
  // The preview may not fall below its minimum when the right pane grows.
  row.dragDivider(1, -2000);
  // With chat at 300 and 16 for dividers, the right pane stops at 1440 - 300 - 16 - 160 = 964.
  EXPECT_EQ(extentsOf(row.layout(1440))[1], 160);
  row.endDrag();
  // The start and the three moves each notify while dragging; the end notifies once the flag is
  // already cleared.
  EXPECT_EQ(dragging, (std::vector<bool>{true, true, true, true, false}));
  // Three panes have only dividers 0 and 1, so this call is ignored without a notification.
  row.dragDivider(7, 10);
  EXPECT_EQ(dragging.size(), 5u);
}

// A row of coloured panes whose render boxes the test reads back.
class MultiPaneViewTest : public ::testing::Test {
 protected:
  // Declaration order matters: the loop is built on the clock and the binding on the loop, and
  // destruction runs in reverse.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{1000, 200}};
  std::shared_ptr<PaneController> row = std::make_shared<PaneController>(std::vector<PaneEntry>{
      {.id = "left", .size = PaneSize::pixels(200)}, {.id = "middle"}, {.id = "right", .size = PaneSize::pixels(300)}});
  // Holds the last extent built for each id; a pane that leaves the row keeps its old entry until
  // the map is cleared.
  std::map<std::string, double> built;

  ViewRef view() {
    return std::make_shared<MultiPaneView>(row, [this](BuildContext&, const std::string& id, double extent) {
      built[id] = extent;
      return makeView<ColoredBox>(Color(0xFF336699));
    });
  }
  // Small steps let a glide pass through intermediate frames. The total rounds up to a multiple of
  // 10 ms.
  void frameAfter(std::chrono::milliseconds elapsed) {
    for (auto t = std::chrono::milliseconds(0); t < elapsed; t += std::chrono::milliseconds(10))
      clock.advance(std::chrono::milliseconds(10));
  }
};

TEST_F(MultiPaneViewTest, PanesGetTheirExtentsAndVisibilityChangesGlide) {
  host.render(view());
  EXPECT_EQ(built["left"], 200);
  EXPECT_EQ(built["middle"], 1000 - 500 - 16);
  EXPECT_EQ(built["right"], 300);
  row->hide("right");
  frameAfter(std::chrono::milliseconds(130));
  EXPECT_GT(built["right"], 0);
  EXPECT_LT(built["right"], 300);
  frameAfter(std::chrono::milliseconds(200));
  // Without clearing, the old "right" entry would hide whether the pane is still built. The resize
  // then forces a new build.
  built.clear();
  row->setSize("left", PaneSize::pixels(200.5));
  frameAfter(std::chrono::milliseconds(300));
  EXPECT_EQ(built.count("right"), 0u);
  EXPECT_EQ(built["middle"], 1000 - 200.5 - 8);
}

TEST_F(MultiPaneViewTest, ADividerDragFollowsThePointerAndReportsTheDrag) {
  host.render(view());
  std::vector<bool> dragging;
  ListenerHandle listener = row->addListener([&] { dragging.push_back(row->isDragging()); });
  // The first divider spans 200 to 208, so 204 grabs its middle; releasing at 264 moves it by 60,
  // from 200 to 260.
  host.sendPointer(PointerChange::down, {204, 100});
  host.sendPointer(PointerChange::move, {230, 100});
  host.sendPointer(PointerChange::move, {264, 100});
  host.sendPointer(PointerChange::up, {264, 100});
  host.pump();
  EXPECT_EQ(row->entry("left")->size, PaneSize::pixels(260));
  ASSERT_FALSE(dragging.empty());
  EXPECT_TRUE(dragging.front());
  EXPECT_FALSE(dragging.back());
  EXPECT_EQ(built["left"], 260);
}

}  // namespace panes_test
}  // namespace quillon
