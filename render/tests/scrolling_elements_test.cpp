#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quillon/interaction/interactive_viewer.h"
#include "quillon/material/refresh_indicator.h"
#include "quillon/scrolling/page_view.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/scrolling/scrollbar.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/scrolling/sliver_list_views.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/tests/scrolling_test_support.h"
#include "quillon/views/layout_views.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/wrappers/sliver_box_adapter.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace scrolling_elements_test {

// A 50-high box that remembers the `index` it was built with.
class ScrollProbeView : public quillon::StatelessView {
 public:
  ScrollProbeView(std::int64_t index, double height) : index(index), height(height) {}
  std::int64_t index;
  double height;
  quillon::ViewRef build(quillon::BuildContext&) const override {
    return quillon::makeView<quillon::SizedBox>(std::nullopt, height);
  }
};

class ScrollProbeBuilder : public TovikWidgetBuilder {
 public:
  ScrollProbeBuilder() : TovikWidgetBuilder("ScrollProbe") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<ScrollProbeView>(params->get<std::int64_t>("index", -1), params->get<double>("height", 50.0));
  }
};

class ScrollingElementsTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add({std::make_shared<ScrollProbeBuilder>()});
  }
  // The document in a 300 × 400 window, its first element filling it.
  void showFilling(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 400});
    host->render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), quillon::makeView<TovikBuilder>(root)));
  }
  std::vector<std::int64_t> probeIndices() {
    std::vector<std::int64_t> indices;
    for (const ScrollProbeView* probe : views<ScrollProbeView>()) indices.push_back(probe->index);
    return indices;
  }
  quillon::ScrollPosition& position(std::size_t which = 0) {
    auto states = quillon::testing::elementsOf<quillon::Scrollable>(rootElement());
    auto* state = dynamic_cast<quillon::ScrollableState*>(states.at(which)->stateOrNull());
    return *state->position();
  }
  void scrollTo(double pixels) {
    position().jumpTo(pixels);
    host->pump();
  }
  void drag(quillon::Offset from, quillon::Offset by) {
    quillon::scrolling_test::PointerScript script{*host};
    script.drag(from, by, 8, 16000, 0, 200000);
    host->pump();
  }
};

}  // namespace scrolling_elements_test

using scrolling_elements_test::ScrollingElementsTest;
using scrolling_elements_test::ScrollProbeView;

TEST_F(ScrollingElementsTest, ALongBuilderListBuildsOnlyWhatIsInView) {
  showFilling(
      "ListView.builder itemCount: 10000\n"
      "  @Item\n"
      "    ScrollProbe index: {index}\n");
  std::vector<std::int64_t> first = probeIndices();
  ASSERT_FALSE(first.empty());
  EXPECT_LT(first.size(), 20u) << "400 of view and a cache region hold a handful of 50-high items";
  EXPECT_EQ(first.front(), 0);
  scrollTo(50.0 * 5000);
  std::vector<std::int64_t> middle = probeIndices();
  EXPECT_LT(middle.size(), 20u);
  EXPECT_TRUE(std::find(middle.begin(), middle.end(), 5000) != middle.end());
  EXPECT_TRUE(std::find(middle.begin(), middle.end(), 0) == middle.end());
  scrollTo(position().maxScrollExtent());
  EXPECT_EQ(probeIndices().back(), 9999);
  EXPECT_EQ(position().maxScrollExtent(), 50.0 * 10000 - 400);
}

TEST_F(ScrollingElementsTest, BuilderListTemplatesCountsAndSeparators) {
  struct Case {
    std::string document;
    std::vector<std::int64_t> indices;  // probe indices in build order; separators carry 100 + index
  };
  const std::vector<Case> cases = {
      {"ListView.builder\n  @Item\n    ScrollProbe index: {index}\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"ListView.builder itemCount: 3\n  @Sep id: separatorBuilder\n    ScrollProbe index: {index + 100} height: 5\n"
       "  @Item id: itemBuilder\n    ScrollProbe index: {index}\n",
       {0, 100, 1, 101, 2}},
      {"ListView.builder\n  @Item id: itemBuilder\n    ScrollProbe index: {index}\n  @Sep id: separatorBuilder\n"
       "    ScrollProbe index: {index + 100}\n",
       {}},
      {"ListView.builder itemCount: -4\n  @Item\n    ScrollProbe index: {index}\n", {}},
      {"ListView.builder itemCount: 2\n  ScrollProbe index: 7\n", {}},
  };
  for (const Case& c : cases) {
    showFilling(c.document);
    std::vector<std::int64_t> got = probeIndices();
    if (c.indices.size() > 10) got.resize(std::min(got.size(), c.indices.size()));
    EXPECT_EQ(got, c.indices) << c.document;
  }
  // Without a template the list is an empty box.
  showFilling("ListView.builder itemCount: 2\n  ScrollProbe index: 7\n");
  EXPECT_TRUE(views<quillon::ListView>().empty());
}

// The builder lists and grids make only the items in view, so a long list reaches its last item.
TEST_F(ScrollingElementsTest, LongBuilderListsAndGridsReachTheirLastItem) {
  for (const std::string head : {"ListView.builder itemCount: 50000\n", "GridView.builder itemCount: 50000 crossAxisCount: 1\n",
                                 "CustomScrollView\n  SliverList.builder itemCount: 50000\n",
                                 "CustomScrollView\n  SliverGrid.builder itemCount: 50000 crossAxisCount: 1\n"}) {
    const std::string indent = head.rfind("CustomScrollView", 0) == 0 ? "  " : "";
    showFilling(head + indent + "  @Item id: itemBuilder\n" + indent + "    ScrollProbe index: {index}\n");
    EXPECT_FALSE(reported("itemCount")) << head;
    // A list whose rows are measured as they come learns its end on the way there.
    for (int jump = 0; jump < 4; ++jump) scrollTo(position().maxScrollExtent());
    const std::vector<std::int64_t> shown = probeIndices();
    ASSERT_FALSE(shown.empty()) << head;
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 49999) << head << ::testing::PrintToString(shown);
    EXPECT_LT(shown.size(), 40u) << head;
  }
}

TEST_F(ScrollingElementsTest, ItemCountsBeyondWhatAListCanIndexAreCutAndReported) {
  showFilling("ListView.builder itemCount: 5000000000\n  @Item\n    ScrollProbe index: {index}\n");
  EXPECT_TRUE(reported("itemCount"));
}

TEST_F(ScrollingElementsTest, SeparatedListIgnoresTheFixedExtentAndKeepVisible) {
  showFilling(
      "ListView.builder itemCount: 3 itemExtent: 120 keepVisible: 1\n  @Item id: itemBuilder\n    ScrollProbe index: {index}\n"
      "  @Sep id: separatorBuilder\n    ScrollProbe index: {index + 100} height: 5\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).height(), 50);
  EXPECT_EQ(rectOf<ScrollProbeView>(1).top, 50);
  showFilling("ListView.builder itemCount: 3 itemExtent: 120\n  @Item\n    ScrollProbe index: {index}\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(1).top, 120);
  showFilling("ListView.builder itemCount: 3 itemExtent: -4\n  @Item\n    ScrollProbe index: {index}\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(1).top, 50);
}

TEST_F(ScrollingElementsTest, KeepVisibleScrollsTheChosenItemToTheEdgeItCameFrom) {
  showFilling(
      "SizedBox @kept: 2 width: 300 height: 400\n"
      "  ListView.builder itemCount: 40 keepVisible: $kept\n"
      "    @Item\n"
      "      ScrollProbe index: {index}\n");
  host->pump();
  EXPECT_EQ(position().pixels(), 0) << "the first build does not scroll";
  root->children.at(0)->params.find("kept")->objectPtr<language::TovikSubscribeVariable>()->setValue(language::TovikValue(9));
  host->pump();
  for (int i = 0; i < 20; ++i) {
    clock.advance(std::chrono::milliseconds(16));
    host->pump();
  }
  // Item 9 ends at 500: at the end of a 400 view.
  EXPECT_DOUBLE_EQ(position().pixels(), 100);
  root->children.at(0)->params.find("kept")->objectPtr<language::TovikSubscribeVariable>()->setValue(language::TovikValue(1));
  host->pump();
  for (int i = 0; i < 20; ++i) {
    clock.advance(std::chrono::milliseconds(16));
    host->pump();
  }
  EXPECT_DOUBLE_EQ(position().pixels(), 50);
}

TEST_F(ScrollingElementsTest, GridsLayOutAFixedNumberAcross) {
  showFilling("GridView crossAxisCount: 0\n  ScrollProbe index: 0\n  ScrollProbe index: 1\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).width(), 300);
  EXPECT_EQ(rectOf<ScrollProbeView>(1).top, 300);
  showFilling("GridView mainAxisSpacing: 10 childAspectRatio: 2\n  ScrollProbe index: 0\n  ScrollProbe index: 1\n  ScrollProbe index: 2\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(1).left, 150);
  EXPECT_EQ(rectOf<ScrollProbeView>(2).top, 85);
  showFilling("GridView childAspectRatio: 0\n  ScrollProbe index: 0\n");
  EXPECT_TRUE(reported("childAspectRatio"));
  for (const char* document : {"GridView.builder\n  @Item id: itemBuilder\n    ScrollProbe index: {index}\n",
                               "GridView.builder itemCount: 3\n  ScrollProbe id: itemBuilder index: 1\n",
                               "GridView.builder itemCount: 3\n  @Item\n    ScrollProbe index: {index}\n"}) {
    showFilling(document);
    EXPECT_TRUE(views<quillon::GridView>().empty()) << document;
  }
  showFilling("GridView.builder itemCount: 5 crossAxisCount: 3\n  @Item id: itemBuilder\n    ScrollProbe index: {index}\n");
  EXPECT_EQ(probeIndices(), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(rectOf<ScrollProbeView>(3).top, 100);
}

TEST_F(ScrollingElementsTest, CustomScrollViewAdaptsBoxesAndAlwaysScrolls) {
  showFilling("CustomScrollView\n  ScrollProbe index: 0\n  SliverList\n    ScrollProbe index: 1\n");
  EXPECT_EQ(views<SliverBoxAdapter>().size(), 1u);
  EXPECT_EQ(rectOf<ScrollProbeView>(1).top, 50);
  // Shorter than its view, it still answers a drag.
  EXPECT_TRUE(position().physics().shouldAcceptUserOffset(position().metrics()));
  showFilling("CustomScrollView physics: never\n  ScrollProbe index: 0\n");
  EXPECT_FALSE(position().physics().shouldAcceptUserOffset(position().metrics()));
}

TEST_F(ScrollingElementsTest, ScrollViewsTakeTheSharedAttributes) {
  showFilling("ListView scrollDirection: horizontal\n  #padding all 10\n  ScrollProbe index: 0\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).left, 10);
  EXPECT_EQ(rectOf<ScrollProbeView>(0).top, 10);
  EXPECT_EQ(position().axisDirection(), quillon::AxisDirection::right);
  showFilling("Column\n  ListView shrinkWrap: true\n    ScrollProbe index: 0\n    ScrollProbe index: 1\n  ScrollProbe index: 2\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(2).top, 100);
  showFilling("SingleChildScrollView\n  #padding all 8\n  ScrollProbe index: 0 height: 900\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).top, 8);
  EXPECT_EQ(position().maxScrollExtent(), 916 - 400);
  showFilling("SingleChildScrollView reverse: true\n  ScrollProbe index: 0 height: 900\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).bottom, 400) << "reversed, it starts at the child's end";
}

TEST_F(ScrollingElementsTest, PageViewReportsTheNewPage) {
  showFilling(
      "SizedBox @shown: -1 width: 300 height: 400\n"
      "  PageView onPageChanged: (page){ shown = page }\n"
      "    ScrollProbe index: 0\n    ScrollProbe index: 1\n    ScrollProbe index: 2\n");
  EXPECT_EQ(position().axisDirection(), quillon::AxisDirection::right);
  drag({250, 100}, {-200, 0});
  for (int i = 0; i < 60; ++i) {
    clock.advance(std::chrono::milliseconds(16));
    host->pump();
  }
  EXPECT_EQ(valueOf("shown"), language::TovikValue(std::int64_t(1)));
}

TEST_F(ScrollingElementsTest, ScrollbarFollowsTheListInside) {
  for (const char* side : {"\"middle\"", "right"}) {
    showFilling(std::string("Scrollbar scrollbarOrientation: ") + side +
                " thickness: 6\n  ListView.builder itemCount: 100\n    @Item\n      ScrollProbe index: {index}\n");
    scrollTo(100);
    auto* render = quillon::scrolling_test::findRender<quillon::RenderScrollbar>(*host->binding().renderView(host->viewId()));
    ASSERT_NE(render, nullptr);
    const quillon::ScrollbarGeometry g = render->geometry();
    ASSERT_TRUE(g.visible);
    EXPECT_EQ(g.thumb.width(), 6);
    EXPECT_GT(g.thumb.left, 280) << side;
  }
  showFilling("Scrollbar scrollbarOrientation: left\n  ListView.builder itemCount: 100\n    @Item\n      ScrollProbe index: {index}\n");
  scrollTo(100);
  auto* render = quillon::scrolling_test::findRender<quillon::RenderScrollbar>(*host->binding().renderView(host->viewId()));
  EXPECT_LT(render->geometry().thumb.left, 10);
}

TEST_F(ScrollingElementsTest, RefreshIndicatorWithoutCallbackStillShowsAndEnds) {
  showFilling(
      "RefreshIndicator\n  ListView.builder itemCount: 30 physics: clamping\n    @Item\n      ScrollProbe index: {index}\n");
  auto states = quillon::testing::elementsOf<quillon::RefreshIndicator>(rootElement());
  auto* state = dynamic_cast<quillon::RefreshIndicatorState*>(states.at(0)->stateOrNull());
  ASSERT_NE(state, nullptr);
  quillon::scrolling_test::PointerScript script{*host};
  script.send(quillon::PointerChange::down, {150, 50}, 0);
  for (int i = 1; i <= 10; ++i) script.send(quillon::PointerChange::move, {150, 50.0 + 20 * i}, i * 16000);
  host->pump();
  EXPECT_EQ(state->mode(), quillon::RefreshIndicatorMode::armed);
  script.send(quillon::PointerChange::up, {150, 250}, 400000);
  host->pump();
  EXPECT_EQ(state->mode(), quillon::RefreshIndicatorMode::idle) << "a refresh without a callback ends at once";
}

TEST_F(ScrollingElementsTest, RefreshIndicatorCallsItsCallback) {
  showFilling(
      "SizedBox @n: 0 width: 300 height: 400\n  RefreshIndicator onRefresh: (){ n = n + 1 }\n"
      "    ListView.builder itemCount: 30 physics: clamping\n      @Item\n        ScrollProbe index: {index}\n");
  quillon::scrolling_test::PointerScript script{*host};
  script.send(quillon::PointerChange::down, {150, 50}, 0);
  for (int i = 1; i <= 10; ++i) script.send(quillon::PointerChange::move, {150, 50.0 + 20 * i}, i * 16000);
  script.send(quillon::PointerChange::up, {150, 250}, 400000);
  host->pump();
  EXPECT_EQ(valueOf("n"), language::TovikValue(std::int64_t(1)));
}

TEST_F(ScrollingElementsTest, InteractiveViewerReadsItsLimitsAndAlignment) {
  showFilling("InteractiveViewer minScale: 0.5 maxScale: 4 alignment: topStart panEnabled: false\n  ScrollProbe index: 0\n");
  const auto* viewer = views<quillon::InteractiveViewer>().at(0);
  EXPECT_EQ(viewer->scaleBounds(), (std::pair<double, double>{0.5, 4.0}));
  EXPECT_EQ(viewer->alignment, quillon::Alignment::topLeft()) << "a directional alignment counts as absent";
  EXPECT_FALSE(viewer->panEnabled);
  showFilling("InteractiveViewer alignment: center minScale: 3 maxScale: 2\n  ScrollProbe index: 0\n");
  viewer = views<quillon::InteractiveViewer>().at(0);
  EXPECT_EQ(viewer->alignment, quillon::Alignment::center());
  EXPECT_EQ(viewer->scaleBounds(), (std::pair<double, double>{2.0, 2.0}));
}

}  // namespace tovik::render

namespace tovik::render {

TEST_F(ScrollingElementsTest, ReversedListsStartAtTheEnd) {
  showFilling("ListView reverse: true\n  ScrollProbe index: 0\n  ScrollProbe index: 1\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).bottom, 400);
  EXPECT_EQ(rectOf<ScrollProbeView>(1).bottom, 350);
  EXPECT_EQ(position().axisDirection(), quillon::AxisDirection::up);
  showFilling("ListView.builder reverse: true scrollDirection: horizontal itemCount: 20\n  @Item\n    ScrollProbe index: {index}\n");
  EXPECT_EQ(rectOf<ScrollProbeView>(0).right, 300);
}

}  // namespace tovik::render
