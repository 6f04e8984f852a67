/*
 * Checks the composed slivers (padding, groups, pinned and persistent headers, fill, wrappers) by
 * laying them out in a small viewport and comparing extents and window positions. Most tests build
 * the slivers, keep a raw pointer to the one of interest, and hand ownership to the Viewport
 * helper, which lays out and scrolls. The last test goes through views and a headless host
 * instead, because it is about render objects that their parent refuses while their elements stay
 * mounted.
 */
#include <gtest/gtest.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_padding.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/sliver.h"
#include "quillon/slivers/render_proxy_sliver.h"
#include "quillon/slivers/render_sliver_fill_remaining.h"
#include "quillon/slivers/render_sliver_group.h"
#include "quillon/slivers/render_sliver_padding.h"
#include "quillon/slivers/render_sliver_persistent_header.h"
#include "quillon/slivers/sliver_views.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/tests/scrolling_test_support.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "test_printers.h"

using namespace quillon;

namespace slivers_set_test {

// Fixes the height and leaves the width to the sliver, so a test can read from the box how much
// room it was given across.
std::unique_ptr<RenderBox> box(double extent) {
  return std::make_unique<RenderColoredBox>(colors::black, std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor({}, extent)));
}

std::unique_ptr<RenderSliver> adapted(double extent) { return std::make_unique<RenderSliverToBoxAdapter>(box(extent)); }

// A 100 × 200 viewport over the given slivers.
struct Viewport {
  std::shared_ptr<ViewportOffset> offset = std::make_shared<ViewportOffset>();
  RenderViewport viewport{AxisDirection::down, offset};
  PipelineOwner owner;
  // Takes ownership of the slivers, so a test that needs one later has to save its address before
  // moving it in.
  explicit Viewport(std::vector<std::unique_ptr<RenderSliver>> slivers) {
    for (auto& s : slivers) viewport.add(std::move(s));
    owner.setRootNode(&viewport);
  }
  // Members go in reverse order, the owner before the viewport, so the root is detached while both
  // are alive.
  ~Viewport() { owner.setRootNode(nullptr); }
  void layout(Size size = {100, 200}) { viewport.layout(BoxConstraints::tight(size)); }
  void scrollTo(double pixels) {
    // The jump changes the offset only; the flush lays out again, so that positions read
    // afterwards belong to the new offset.
    offset->jumpTo(pixels);
    owner.flushLayout();
  }
  RenderSliver& at(int i) { return *viewport.sliverAt(i); }
};

// A template because setChild is called on the concrete wrapper type; the return then converts the
// pointer to the base class.
template <class T>
std::unique_ptr<RenderSliver> wrapping(std::unique_ptr<T> wrapper, std::unique_ptr<RenderSliver> child) {
  wrapper->setChild(std::move(child));
  return wrapper;
}

}  // namespace slivers_set_test

using slivers_set_test::adapted;
using slivers_set_test::box;

TEST(SliverSet, PaddingAddsRoomAlongAndNarrowsAcross) {
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(slivers_set_test::wrapping(std::make_unique<RenderSliverPadding>(EdgeInsets{10, 20, 30, 40}), adapted(50)));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout();
  auto& padding = static_cast<RenderSliverPadding&>(v.at(0));
  // Along the axis 20 + 50 + 40 = 110. Across, 100 - 10 - 30 leaves 60 for the content, which
  // starts at (10, 20).
  EXPECT_EQ(padding.geometry().scrollExtent, 110);
  auto* content = static_cast<RenderSliverToBoxAdapter*>(padding.child())->child();
  EXPECT_EQ(content->size(), Size(60, 50));
  EXPECT_EQ(content->localToGlobal({0, 0}), Offset(10, 20));
  v.scrollTo(30);
  // The leading 20 has scrolled away and 10 of the content with it: 20 - 30 = -10.
  EXPECT_EQ(content->localToGlobal({0, 0}), Offset(10, -10));
  // Negative and not-a-number sides count as none.
  padding.setPadding({-5, std::nan(""), 0, 0});
  EXPECT_EQ(padding.padding(), EdgeInsets{});
}

TEST(SliverSet, MainAxisGroupStacksItsSliversAsOne) {
  auto group = std::make_unique<RenderSliverMainAxisGroup>();
  group->insert(adapted(80));
  group->insert(adapted(150));
  RenderSliverMainAxisGroup* g = group.get();
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(std::move(group));
  slivers.push_back(adapted(40));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout();
  EXPECT_EQ(g->geometry().scrollExtent, 230);
  EXPECT_EQ(g->geometry().paintExtent, 200);
  // The group's 80 + 150 and the 40 after it make 270, which is 70 more than the viewport shows.
  EXPECT_EQ(v.offset->maxScrollExtent(), 70);
  auto* second = static_cast<RenderSliverToBoxAdapter*>(g->childAt(1))->child();
  EXPECT_EQ(second->localToGlobal({0, 0}), Offset(0, 80));
  // The jump is not held to the maximum of 70: at 100 the second child stands at 80 - 100 = -20.
  v.scrollTo(100);
  EXPECT_EQ(second->localToGlobal({0, 0}), Offset(0, -20));
}

TEST(SliverSet, CrossAxisGroupSharesTheWidth) {
  auto group = std::make_unique<RenderSliverCrossAxisGroup>();
  for (int i = 0; i < 3; ++i) group->insert(adapted(50));
  // The pairs hold a flexible share and a fixed width. Of 600, the first child takes its fixed
  // 300, and the remaining 300 is split 2 to 1 into 200 and 100.
  group->setShares({{0, 300}, {2, 0}, {1, 0}});
  RenderSliverCrossAxisGroup* g = group.get();
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(std::move(group));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout({600, 200});
  const std::vector<double> expected{300, 200, 100};
  EXPECT_EQ(g->childCrossAxisExtents(), expected);
  auto* third = static_cast<RenderSliverToBoxAdapter*>(g->childAt(2))->child();
  // The third child starts after 300 + 200.
  EXPECT_EQ(third->localToGlobal({0, 0}), Offset(500, 0));
  // Narrower than the fixed share: the fixed child takes all, the flexible ones nothing.
  v.layout({200, 200});
  EXPECT_EQ(g->childCrossAxisExtents(), (std::vector<double>{200, 0, 0}));
}

TEST(SliverSet, PinnedHeaderStaysOverTheContentThatScrollsUnderIt) {
  auto pinned = std::make_unique<RenderSliverPinnedBox>();
  pinned->setChild(box(40));
  RenderSliver* header = pinned.get();
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(adapted(100));
  slivers.push_back(std::move(pinned));
  slivers.push_back(adapted(500));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout();
  // The cast is unchecked and relies on RenderSliverPinnedBox being a RenderSliverToBoxAdapter.
  auto* headerBox = static_cast<RenderSliverToBoxAdapter*>(header)->child();
  // Before any scrolling the header stands in its natural place, after the 100 of content above
  // it.
  EXPECT_EQ(headerBox->localToGlobal({0, 0}), Offset(0, 100));
  v.scrollTo(300);
  // Scrolled with its neighbours it would be at 100 - 300 = -200; pinning holds it at the top
  // edge.
  EXPECT_EQ(headerBox->localToGlobal({0, 0}), Offset(0, 0));
  HitTestResult hit;
  ASSERT_TRUE(v.viewport.hitTest(hit, {10, 10}));
  EXPECT_EQ(hit.path().front().target, headerBox) << "the pinned header is hit before what lies under it";
}

TEST(SliverSet, PersistentHeaderShrinksPinsAndFloats) {
  struct Case {
    PersistentHeaderMode mode;
    bool floating;
    double scrolled;
    double back;  // scrolled back by this much after
    double expectedPaint;
  };
  // The header shrinks from 120 to 40. After 30 it paints 90 in both modes; after 200 it is gone,
  // or 40 if pinned. Going from 400 back to 380 reveals 20 of a floating header and nothing of a
  // plain one.
  const std::vector<Case> cases = {
      {PersistentHeaderMode::scrolling, false, 30, 0, 90},   {PersistentHeaderMode::scrolling, false, 200, 0, 0},
      {PersistentHeaderMode::pinned, false, 30, 0, 90},      {PersistentHeaderMode::pinned, false, 200, 0, 40},
      {PersistentHeaderMode::scrolling, true, 400, 20, 20},  {PersistentHeaderMode::scrolling, false, 400, 20, 0},
  };
  for (const Case& c : cases) {
    auto header = std::make_unique<RenderSliverPersistentHeader>(40, 120, c.mode, c.floating);
    RenderSliverPersistentHeader* h = header.get();
    // The header asks for its content through this callback, which creates the child on the first
    // call and keeps it later. The raw pointer is sound because the callback belongs to the header
    // it points to.
    h->setCallback([h](const PersistentHeaderShrink&) {
      if (!h->child()) h->setChild(std::make_unique<RenderColoredBox>(colors::black, std::make_unique<RenderConstrainedBox>(BoxConstraints::expand())));
    });
    std::vector<std::unique_ptr<RenderSliver>> slivers;
    slivers.push_back(std::move(header));
    slivers.push_back(adapted(1000));
    slivers_set_test::Viewport v(std::move(slivers));
    v.layout();
    v.scrollTo(c.scrolled);
    // The way back has to be a scroll of its own: a floating header answers to the change of
    // direction, which a single jump to the final offset would not show.
    if (c.back > 0) v.scrollTo(c.scrolled - c.back);
    EXPECT_EQ(h->geometry().paintExtent, c.expectedPaint) << int(c.mode) << c.floating << " " << c.scrolled;
  }
  // A smallest extent above the largest is cut down to it, so 200 and 120 become 120 and 120.
  EXPECT_EQ(RenderSliverPersistentHeader::sanitizeExtents(200, 120), (std::pair<double, double>{120, 120}));
  // A negative or not-a-number extent counts as 0.
  EXPECT_EQ(RenderSliverPersistentHeader::sanitizeExtents(-1, std::nan("")), (std::pair<double, double>{0, 0}));
}

TEST(SliverSet, FillRemainingTakesTheRestOrItsContent) {
  auto fill = std::make_unique<RenderSliverFillRemaining>(false, false);
  fill->setChild(box(30));
  RenderSliverFillRemaining* f = fill.get();
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(adapted(50));
  slivers.push_back(std::move(fill));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout();
  // The sliver before it leaves 200 - 50 = 150, so the child is stretched from its own 30 to that
  // height and nothing remains to scroll.
  EXPECT_EQ(f->child()->size().height, 150);
  EXPECT_EQ(v.offset->maxScrollExtent(), 0);
}

TEST(SliverSet, OpacityAndOffstageWrappers) {
  EXPECT_EQ(RenderSliverOpacity::clampOpacity(1.7), 1.0);
  EXPECT_EQ(RenderSliverOpacity::clampOpacity(-2), 0.0);
  // Not-a-number falls back to fully opaque, so a bad value does not hide the content.
  EXPECT_EQ(RenderSliverOpacity::clampOpacity(std::nan("")), 1.0);
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(slivers_set_test::wrapping(std::make_unique<RenderSliverOffstage>(true), adapted(80)));
  slivers.push_back(adapted(30));
  slivers_set_test::Viewport v(std::move(slivers));
  v.layout();
  // The hidden sliver takes up none of its 80, so the next one starts at the top.
  EXPECT_EQ(v.at(0).geometry().scrollExtent, 0);
  EXPECT_EQ(static_cast<RenderSliverToBoxAdapter&>(v.at(1)).child()->localToGlobal({0, 0}), Offset(0, 0));
}

TEST(SliverSet, ShrinkWrappedViewportIsAsLongAsItsContent) {
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(adapted(70));
  slivers_set_test::Viewport v(std::move(slivers));
  v.viewport.setShrinkWrap(true);
  // The limit is 500, so the viewport takes just the 70 of its content.
  v.viewport.layout(BoxConstraints{0, 100, 0, 500});
  EXPECT_EQ(v.viewport.size(), Size(100, 70));
  v.viewport.layout(BoxConstraints{0, 100, 0, 50});
  // Here the limit of 50 wins, and the other 20 of the 70 become scroll extent.
  EXPECT_EQ(v.viewport.size(), Size(100, 50));
  EXPECT_EQ(v.offset->maxScrollExtent(), 20);
}

TEST(SliverSet, AReversedViewportRunsUpFromItsBottomEdge) {
  auto padding = std::make_unique<RenderSliverPadding>(EdgeInsets{0, 10, 0, 0});
  padding->setChild(adapted(50));
  RenderSliverPadding* padded = padding.get();
  std::vector<std::unique_ptr<RenderSliver>> slivers;
  slivers.push_back(adapted(40));
  slivers.push_back(std::move(padding));
  slivers_set_test::Viewport v(std::move(slivers));
  v.viewport.setAxisDirection(AxisDirection::up);
  v.layout();
  auto* first = static_cast<RenderSliverToBoxAdapter&>(v.at(0)).child();
  auto* second = static_cast<RenderSliverToBoxAdapter*>(padded->child())->child();
  // The first sliver rests on the bottom edge, so the top of its box is at 200 - 40 = 160.
  EXPECT_EQ(first->localToGlobal({0, 0}), Offset(0, 160));
  // The padding's leading side (top in the document) is towards the viewport's bottom.
  EXPECT_EQ(second->localToGlobal({0, 0}), Offset(0, 100));
  HitTestResult hit;
  // The second box covers 100 to 150 in the window, so 120 is a hit on it.
  ASSERT_TRUE(v.viewport.hitTest(hit, {10, 120}));
  EXPECT_EQ(hit.path().front().target, second);
  v.scrollTo(30);
  // In a viewport that runs up, scrolling forward moves the content down: 160 + 30 = 190.
  EXPECT_EQ(first->localToGlobal({0, 0}), Offset(0, 190));
}

// A render object of the wrong kind for its parent (a sliver under a box, a box under a sliver
// wrapper) is left out of the render tree but kept alive: the views below it still attach to it,
// and rebuilding or removing the tree frees each render object once.
TEST(SliverSet, AChildOfTheWrongKindStaysOutOfTheTreeWithoutHarm) {
  // One sliver padding inside another; only the inner value varies, so a second render can show an
  // update below the refused object.
  auto slivers = [](double inner) {
    return makeView<SliverPadding>(EdgeInsets::all(4),
                                   makeView<SliverPadding>(EdgeInsets::all(inner),
                                                           makeView<SliverToBoxAdapter>(makeView<SizedBox>(10.0, 10.0))));
  };
  // The shape is the same for any value, so rendering it again updates the mounted elements and
  // does not replace them.
  auto tree = [&](double inner) {
    return makeView<Column>(ViewList{
        makeView<Padding>(EdgeInsets::all(2), slivers(inner)),
        makeView<CustomScrollView>(ViewList{makeView<SliverPadding>(EdgeInsets::all(1), makeView<SizedBox>(20.0, 20.0))}),
        makeView<SizedBox>(30.0, 30.0)});
  };
  HeadlessHost host({200, 300});
  host.render(tree(8));
  RenderObject& root = *host.binding().renderView(host.viewId());
  // This search walks render children, so it sees what was accepted into the tree. The refused
  // slivers have to be reached through their elements.
  auto* padding = scrolling_test::findRender<RenderPadding>(root);
  ASSERT_NE(padding, nullptr);
  EXPECT_EQ(padding->child(), nullptr);
  // The refused sliver padding is alive and still holds its own sliver child.
  auto paddings = quillon::testing::elementsOf<SliverPadding>(*host.binding().rootElement(host.viewId()));
  // In tree order: the refused outer padding, the padding within it, and the one in the scroll
  // view.
  ASSERT_EQ(paddings.size(), 3u);
  auto* refused = dynamic_cast<RenderSliverPadding*>(paddings[0]->renderObject());
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->padding(), EdgeInsets::all(4));
  auto* inner = dynamic_cast<RenderSliverPadding*>(refused->child());
  ASSERT_NE(inner, nullptr);
  // The refusal stops at one link: below it, the inner padding has taken its own child as usual.
  EXPECT_NE(inner->child(), nullptr);
  // The box under the scroll view's sliver padding is refused the same way.
  EXPECT_EQ(dynamic_cast<RenderSliverPadding*>(paddings[2]->renderObject())->child(), nullptr);
  // The rest of the column lays out.
  auto boxes = quillon::testing::elementsOf<SizedBox>(*host.binding().rootElement(host.viewId()));
  // The last box in tree order is the 30 by 30 one at the end of the column, after both wrong
  // pairings.
  EXPECT_EQ(quillon::testing::globalRect(*boxes.back()).size(), Size(30, 30));
  host.render(tree(6));
  // The elements are gathered again after the rebuild, so the check reads the present tree. The
  // value 6 must reach a render object that is not in the render tree.
  paddings = quillon::testing::elementsOf<SliverPadding>(*host.binding().rootElement(host.viewId()));
  ASSERT_EQ(paddings.size(), 3u);
  EXPECT_EQ(dynamic_cast<RenderSliverPadding*>(paddings[1]->renderObject())->padding(), EdgeInsets::all(6));
  // Replacing the whole page unmounts the accepted and the refused objects together, which is
  // where freeing one twice would show.
  host.render(makeView<SizedBox>(30.0, 30.0));
  EXPECT_EQ(scrolling_test::findRender<RenderSliverPadding>(*host.binding().renderView(host.viewId())), nullptr);
}
