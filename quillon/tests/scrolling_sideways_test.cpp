/*
 * Drives a sideways scroller nested in an up-and-down one through a headless host, to check which
 * of the two answers a given wheel turn or key press. Each test builds its own fixture, sends
 * input through the host, and in most cases pumps a frame before reading the offsets. Steps within
 * a test build on the offset, key state and selection left by the steps before them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scrolling/sideways_scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "scrolling_test_support.h"

namespace quillon {
namespace {

using scrolling_test::findRender;
using scrolling_test::PointerScript;

// A column 200 wide that scrolls up and down, holding a row 1000 wide that scrolls sideways.
struct SidewaysFixture {
  HeadlessHost host{{200, 200}};
  std::shared_ptr<ScrollController> column = std::make_shared<ScrollController>();
  // Borrowed from the render tree that the host holds. It stays null if the search finds no inner
  // viewport, so each test asserts it before calling rowAt().
  RenderSingleChildViewport* row = nullptr;

  // With the default row the column holds 50 + 600 = 650 of height in a 200 viewport, so it has
  // room to answer a plain wheel.
  explicit SidewaysFixture(ViewRef wide = std::make_shared<SizedBox>(1000.0, 50.0)) {
    auto sideways = std::make_shared<SidewaysScrollView>(std::move(wide));
    auto list = std::make_shared<SingleChildScrollView>(
        std::make_shared<Column>(ViewList{sideways, std::make_shared<SizedBox>(200.0, 600.0)}));
    list->controller = column;
    host.render(list);
    // The inner viewport is the row's: the first one below the column's own.
    RenderObject* root = host.binding().renderView(0);
    auto* outer = findRender<RenderSingleChildViewport>(*root);
    outer->visitChildren([&](RenderObject& child) { row = findRender<RenderSingleChildViewport>(child); });
  }
  double rowAt() const { return row->offset().pixels(); }
};

TEST(SidewaysScrollView, ShiftTurnsTheWheelSidewaysAndTheSidewaysWheelScrollsIt) {
  SidewaysFixture f;
  ASSERT_NE(f.row, nullptr);
  EXPECT_EQ(f.row->offset().maxScrollExtent(), 800);
  PointerScript pointer{f.host};
  pointer.wheel({100, 20}, {0, 40});  // a plain wheel scrolls the column, not the row
  f.host.pump();
  EXPECT_EQ(f.rowAt(), 0);
  EXPECT_EQ(f.column->offset(), 40);
  // At offset 40 the 50-high row would cover only the top 10 pixels, and the next wheel at y = 20
  // would miss it.
  f.column->jumpTo(0);
  f.host.sendKey(KeyEventKind::down, keys::shiftLeft);
  pointer.wheel({100, 20}, {0, 120});
  f.host.pump();
  EXPECT_EQ(f.rowAt(), 120);
  EXPECT_EQ(f.column->offset(), 0);
  f.host.sendKey(KeyEventKind::up, keys::shiftLeft);
  pointer.wheel({100, 20}, {-40, 0});  // the wheel's own sideways turn
  f.host.pump();
  EXPECT_EQ(f.rowAt(), 80);
  EXPECT_EQ(f.column->offset(), 0);
}

TEST(SidewaysScrollView, TheKeysMoveItOnceAPressGaveItTheKeyboard) {
  SidewaysFixture f;
  ASSERT_NE(f.row, nullptr);
  f.host.pressKey(keys::end);  // nothing holds the keyboard yet
  f.host.pump();
  EXPECT_EQ(f.rowAt(), 0);
  f.host.tap({100, 20});
  struct Step {
    LogicalKeyboardKey key;
    double at;
  };
  // The offset carries over between steps: 800 - 40 = 760, and the second arrowLeft, already at 0,
  // must stay there.
  for (const Step& step : {Step{keys::end, 800}, Step{keys::arrowLeft, 760}, Step{keys::home, 0},
                           Step{keys::arrowLeft, 0}, Step{keys::arrowRight, 40}}) {
    f.host.pressKey(step.key);
    f.host.pump();
    EXPECT_EQ(f.rowAt(), step.at) << step.key.keyLabel;
  }
}

TEST(SidewaysScrollView, SelectableTextInsideLeavesItThePlainMovingKeysAndKeepsShiftForTheSelection) {
  SidewaysFixture f(
      std::make_shared<SizedBox>(1000.0, 50.0, std::make_shared<SelectableText>(std::string(200, 'x'))));
  ASSERT_NE(f.row, nullptr);
  f.host.tap({20, 10});  // the text takes the keyboard for its selection
  f.host.pressKey(keys::end);
  f.host.pump();
  EXPECT_EQ(f.rowAt(), f.row->offset().maxScrollExtent());
  f.host.pressKey(keys::home);
  f.host.sendKey(KeyEventKind::down, keys::shiftLeft);
  f.host.pressKey(keys::arrowRight);  // extends the text's selection instead
  f.host.sendKey(KeyEventKind::up, keys::shiftLeft);
  f.host.pressKey(keys::arrowRight);  // collapses it
  f.host.pump();
  // One check covers both arrow presses: had either reached the scroller, the row would have left
  // 0. Only the next press, with no selection left to collapse, moves it.
  EXPECT_EQ(f.rowAt(), 0);
  f.host.pressKey(keys::arrowRight);
  f.host.pump();
  EXPECT_EQ(f.rowAt(), 40);
}

TEST(SidewaysScrollView, ContentThatFitsLeavesTheKeysToTheViewsAround) {
  SidewaysFixture f(std::make_shared<SizedBox>(150.0, 50.0));
  ASSERT_NE(f.row, nullptr);
  f.host.tap({100, 20});
  // 150 of content in a 200 viewport leaves no scroll range, so End must come back unhandled even
  // after the tap.
  EXPECT_FALSE(f.host.sendKey(KeyEventKind::down, keys::end));
}

}  // namespace
}  // namespace quillon
