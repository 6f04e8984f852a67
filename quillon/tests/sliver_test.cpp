/*
 * Tests the sliver layout protocol directly on render objects, without views or a host. A viewport
 * 100 wide and 200 high holds a 50 high header and a list of ten 30 high items, and the expected
 * numbers follow from those sizes and the scroll offset. After a jump the layout has to be flushed
 * before geometry is read.
 */
#include <gtest/gtest.h>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/sliver.h"
#include "test_printers.h"

using namespace quillon;

namespace {

// Only the height is fixed; the width is left to the parent, which is how the list can stretch its
// items across.
std::unique_ptr<RenderBox> item(double extent, Color color = colors::black) {
  return std::make_unique<RenderColoredBox>(color, std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor({}, extent)));
}

struct Fixture {
  std::shared_ptr<ViewportOffset> offset = std::make_shared<ViewportOffset>();
  RenderViewport viewport{AxisDirection::down, offset};
  PipelineOwner owner;
  RenderSliverToBoxAdapter* header = nullptr;
  RenderSliverList* list = nullptr;

  Fixture() {
    // The viewport owns the slivers; header and list are borrowed pointers that are valid as long
    // as it lives.
    header = static_cast<RenderSliverToBoxAdapter*>(&viewport.add(std::make_unique<RenderSliverToBoxAdapter>(item(50))));
    list = static_cast<RenderSliverList*>(&viewport.add(std::make_unique<RenderSliverList>()));
    // The shift binds before the OR, so item i is opaque with red i * 20, which lets the painting
    // test tell items apart by colour.
    for (int i = 0; i < 10; ++i) list->add(item(30, Color(0xFF000000u | uint32_t(i * 20) << 16)));
    owner.setRootNode(&viewport);
  }
  // The owner is destroyed before the viewport, so the tree is detached while both still exist.
  ~Fixture() { owner.setRootNode(nullptr); }
  void layout() { viewport.layout(BoxConstraints::tight({100, 200})); }
};

}  // namespace

TEST(Slivers, ViewportLaysOutSliversAtItsOffset) {
  Fixture f;
  f.layout();
  EXPECT_EQ(f.viewport.size(), Size(100, 200));
  // Content 50 + 10 * 30 = 350 in a 200 viewport.
  EXPECT_EQ(f.offset->maxScrollExtent(), 150);
  EXPECT_EQ(f.header->geometry().scrollExtent, 50);
  EXPECT_EQ(f.header->geometry().paintExtent, 50);
  // The header uses 50 of the 200, which leaves 150 for the list to paint in.
  EXPECT_EQ(f.list->constraints().remainingPaintExtent, 150);
  EXPECT_EQ(f.list->geometry().paintExtent, 150);
  EXPECT_EQ(f.list->geometry().scrollExtent, 300);
  EXPECT_EQ(f.list->childAt(0)->size(), Size(100, 30));  // cross axis fills the viewport

  f.offset->jumpTo(80);  // the header is gone, the list is 30 into its content
  f.owner.flushLayout();
  EXPECT_EQ(f.header->geometry().paintExtent, 0);
  EXPECT_FALSE(f.header->geometry().visible);
  // Of the 80 scrolled, the header accounts for 50 and the list for the other 30. Its item 1
  // starts at 50 + 30 = 80, so it sits exactly at the top.
  EXPECT_EQ(f.list->constraints().scrollOffset, 30);
  EXPECT_EQ(f.list->constraints().precedingScrollExtent, 50);
  EXPECT_EQ(f.list->geometry().paintExtent, 200);
  EXPECT_EQ(f.list->childAt(1)->localToGlobal({0, 0}), Offset(0, 0));
  EXPECT_EQ(f.list->childAt(2)->localToGlobal({0, 0}), Offset(0, 30));
}

TEST(Slivers, HitTestingAndPaintingFollowTheScroll) {
  Fixture f;
  f.offset->jumpTo(20);
  f.layout();
  HitTestResult hit;
  EXPECT_TRUE(f.viewport.hitTest(hit, {10, 45}));  // 45 + 20 = 65: the list's first item
  EXPECT_EQ(hit.path().front().target, f.list->childAt(0));
  // Scrolled by 20, the first item begins at 50 - 20 = 30 in the window, so y = 45 is 15 into it.
  EXPECT_EQ(hit.path().front().transform.transformPoint({10, 45}), Offset(10, 15));
  Image image = Image::create(100, 200);
  {
    Canvas canvas(image);
    PaintingContext context(canvas);
    context.paintChild(f.viewport, {});
  }
  EXPECT_EQ(image.pixelAt(50, 40), Color(0xFF000000));  // first item, red 0
  // The second item covers 60 to 90 in the image, and its red of 20 is 0x14.
  EXPECT_EQ(image.pixelAt(50, 70), Color(0xFF140000));  // second item
}

TEST(Slivers, PaintOffsetHelpersClampToTheVisibleRegion) {
  RenderSliverList list;
  list.add(item(100));
  PipelineOwner owner;
  owner.setRootNode(&list);
  SliverConstraints c;
  c.scrollOffset = 40;
  c.remainingPaintExtent = 30;
  c.crossAxisExtent = 50;
  c.remainingCacheExtent = 30;
  list.layout(c);
  // The visible part of the sliver runs from 40 to 70. The range 0 to 100 covers all 30 of it, 0
  // to 50 covers 10, and 80 to 100 starts beyond it.
  EXPECT_EQ(list.calculatePaintOffset(0, 100), 30);
  EXPECT_EQ(list.calculatePaintOffset(0, 50), 10);
  EXPECT_EQ(list.calculatePaintOffset(80, 100), 0);
  EXPECT_EQ(list.geometry().paintExtent, 30);
  // The item is 100 long and only 30 of it can be painted, so it needs clipping.
  EXPECT_TRUE(list.geometry().hasVisualOverflow);
  owner.setRootNode(nullptr);
}
