/*
 * Lays out single render boxes by hand and checks their size and child offset, then renders whole
 * view trees to check Container and Visibility. The direct tests pass constraints to layout() and
 * read the result straight after. Two helper children serve as probes: one asks for a fixed size,
 * the other grows to the limits it is given and so reveals them. The view tests go through a
 * HeadlessHost and find a box by the key of its view.
 */
#include <gtest/gtest.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/layout/baseline_box.h"
#include "quillon/layout/container.h"
#include "quillon/layout/intrinsic_box.h"
#include "quillon/layout/limited_box.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/layout/visibility.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/views/layout_views.h"
#include "test_printers.h"

using namespace quillon;

namespace {

std::unique_ptr<RenderBox> sized(double w, double h) {
  return std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(w, h));
}

// Grows to the largest size its parent allows, so its size after layout tells which maximum
// reached it.
std::unique_ptr<RenderBox> expanding() {
  return std::make_unique<RenderConstrainedBox>(BoxConstraints::expand());
}

// The order is minimum width, maximum width, minimum height, maximum height.
const BoxConstraints kLoose{0, 200, 0, 100};

// The render box of the first element whose view carries `key`.
RenderBox* boxKeyed(HeadlessHost& host, const KeyRef& key) {
  RenderBox* found = nullptr;
  // A std::function, because the lambda has to call itself. The walk does not stop at a match: the
  // test of `found` keeps the first one, and a match without a RenderBox leaves it null, so the
  // search goes on.
  std::function<void(Element&)> walk = [&](Element& e) {
    if (!found && e.view().key() && e.view().key()->equals(*key))
      found = dynamic_cast<RenderBox*>(e.findRenderObject());
    e.visitChildren(walk);
  };
  if (Element* root = host.binding().rootElement(host.viewId())) walk(*root);
  return found;
}

TEST(LayoutBoxes, LimitedBoxLimitsOnlyUnboundedAxes) {
  // The width is unbounded, so the limit of 30 applies; the height is bounded at 100, so the limit
  // of 40 is ignored.
  RenderLimitedBox unbounded(30, 40, expanding());
  unbounded.layout({0, kInfinity, 0, 100}, ParentUsesSize::yes);
  EXPECT_EQ(unbounded.size(), Size(30, 100));
  RenderLimitedBox bounded(30, 40, expanding());
  bounded.layout(kLoose, ParentUsesSize::yes);
  EXPECT_EQ(bounded.size(), Size(200, 100));
  RenderLimitedBox empty(30, 40);
  empty.layout({}, ParentUsesSize::yes);
  EXPECT_EQ(empty.size(), Size(0, 0));
}

TEST(LayoutBoxes, OverflowBoxReplacesTheGivenBoundsAndAlignsTheChild) {
  // An empty entry keeps the parent's bound. From a tight 50 x 50 the child gets a width of 50 to
  // 500 and a height of 10 to 50, so it grows to 500 x 50 while the box itself stays 50 x 50.
  RenderConstrainedOverflowBox box({std::nullopt, 500.0, 10.0, std::nullopt}, Alignment::topLeft(),
                                   expanding());
  box.layout(BoxConstraints::tight({50, 50}), ParentUsesSize::yes);
  EXPECT_EQ(box.size(), Size(50, 50));
  EXPECT_EQ(box.child()->size(), Size(500, 50));
  EXPECT_EQ(RenderBox::childOffset(*box.child()), Offset(0, 0));
  EXPECT_EQ(box.childConstraints(kLoose), (BoxConstraints{0, 500, 10, 100}));
}

TEST(LayoutBoxes, UnconstrainedBoxFreesAllButTheConstrainedAxis) {
  // The box is cut to the 200 allowed, and centring the 500 wide child gives (200 - 500) / 2 =
  // -150.
  RenderUnconstrainedBox free(Alignment::center(), std::nullopt, Clip::hardEdge, sized(500, 10));
  free.layout(kLoose, ParentUsesSize::yes);
  EXPECT_EQ(free.size(), Size(200, 10));
  EXPECT_EQ(RenderBox::childOffset(*free.child()), Offset(-150, 0));
  EXPECT_TRUE(free.hasOverflow());

  RenderUnconstrainedBox widthKept(Alignment::center(), Axis::horizontal, Clip::none, expanding());
  widthKept.layout({0, 120, 0, 100}, ParentUsesSize::yes);
  EXPECT_EQ(widthKept.child()->size().width, 120);
}

TEST(LayoutBoxes, IntrinsicBoxesSizeToTheNaturalSizeInSteps) {
  // Natural sizes are rounded up to whole steps: 20 becomes 2 x 16 = 32, and 5 becomes 8.
  RenderIntrinsicWidth width(16.0, 8.0, sized(20, 5));
  width.layout(kLoose, ParentUsesSize::yes);
  EXPECT_EQ(width.size(), Size(32, 8));
  RenderIntrinsicWidth plain(std::nullopt, std::nullopt, sized(20, 5));
  plain.layout(kLoose, ParentUsesSize::yes);
  EXPECT_EQ(plain.size(), Size(20, 5));
  RenderIntrinsicHeight height(sized(20, 30));
  height.layout({0, 200, 0, 100}, ParentUsesSize::yes);
  EXPECT_EQ(height.size(), Size(20, 30));
}

TEST(LayoutBoxes, BaselinePutsTheChildsBaselineAtTheDistance) {
  // The child has no text, so its bottom edge serves as the baseline: its top goes to 30 - 10 =
  // 20.
  RenderBaseline box(30, TextBaseline::alphabetic, sized(10, 10));
  box.layout(kLoose, ParentUsesSize::yes);
  EXPECT_EQ(RenderBox::childOffset(*box.child()), Offset(0, 20));
  EXPECT_EQ(box.size(), Size(10, 30));
}

TEST(LayoutBoxes, ContainerComposesConstraintsMarginPaddingAndChild) {
  HeadlessHost host({200, 100});
  KeyRef key = std::make_shared<ValueKey<std::string>>("child");
  auto container = std::make_shared<Container>(makeView<SizedBox>(10.0, 10.0, nullptr, key));
  container->width = 60;
  container->margin = EdgeInsets::all(5);
  container->padding = EdgeInsets::symmetric(4, 2);
  container->alignment = Alignment::bottomRight();
  container->decoration =
      BoxDecorationPainter::of(BoxDecoration{.border = Border::all(BorderSide{colors::black, 3})});
  host.render(makeView<Align>(Alignment::topLeft(), container));
  RenderBox* child = boxKeyed(host, key);
  ASSERT_TRUE(child);
  // 60 wide and, aligning, as high as allowed (100 less the margins); the child sits bottom right
  // inside the border and padding.
  EXPECT_EQ(child->localToGlobal({}), Offset(5 + 60 - 3 - 4 - 10, 100 - 5 - 3 - 2 - 10));
  EXPECT_EQ(container->effectiveConstraints(), BoxConstraints::tightFor(60.0, std::nullopt));

  auto empty = std::make_shared<Container>();
  empty->color = colors::black;
  EXPECT_EQ(host.render(makeView<Center>(empty)).pixelAt(100, 50), colors::black) << "fills bounded space";
}

TEST(LayoutBoxes, VisibilityKeepsStateOrSizeWhenAsked) {
  HeadlessHost host({100, 100});
  KeyRef key = std::make_shared<ValueKey<std::string>>("visibility");
  auto build = [&](bool maintainSize) {
    auto view = std::make_shared<Visibility>(makeView<SizedBox>(10.0, 10.0), key);
    view->visible = false;
    view->maintainState = maintainSize;
    view->maintainSize = maintainSize;
    // Center passes on bounded constraints, so the zero limits have no effect and the size seen is
    // that of the Visibility.
    return makeView<Center>(makeView<LimitedBox>(view, 0.0, 0.0));
  };
  host.render(build(true));
  EXPECT_EQ(boxKeyed(host, key)->size(), Size(10, 10));
  host.render(build(false));
  EXPECT_EQ(boxKeyed(host, key)->size(), Size(0, 0));
}

}  // namespace
