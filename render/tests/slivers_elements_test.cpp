#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillon/material/app_bar.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/scrolling/sliver_list_views.h"
#include "quillon/slivers/render_sliver_group.h"
#include "quillon/slivers/render_sliver_persistent_header.h"
#include "quillon/slivers/sliver_views.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/tests/scrolling_test_support.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/builders/widgets/slivers/tovik_sliver_constrained_box.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace slivers_elements_test {

class SliverProbeView : public quillon::StatelessView {
 public:
  SliverProbeView(std::int64_t index, double height) : index(index), height(height) {}
  std::int64_t index;
  double height;
  quillon::ViewRef build(quillon::BuildContext&) const override {
    return quillon::makeView<quillon::SizedBox>(std::nullopt, height);
  }
};

// Stands for the error view, so a test can find where it was put.
class ErrorProbeView : public quillon::StatelessView {
 public:
  quillon::ViewRef build(quillon::BuildContext&) const override { return quillon::makeView<quillon::SizedBox>(50.0, 20.0); }
};

class SliverProbeBuilder : public TovikWidgetBuilder {
 public:
  SliverProbeBuilder() : TovikWidgetBuilder("SliverProbe") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<SliverProbeView>(params->get<std::int64_t>("index", -1), params->get<double>("height", 50.0));
  }
};

class SliversElementsTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add({std::make_shared<SliverProbeBuilder>()});
  }
  void showIn(const std::string& slivers, quillon::Size size = {1000, 400}, const std::string& view = "CustomScrollView") {
    root = language::TovikElementParser::fromString(view + "\n" + slivers);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(size);
    host->render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), quillon::makeView<TovikBuilder>(root)));
  }
  quillon::ScrollPosition& position() {
    auto states = quillon::testing::elementsOf<quillon::Scrollable>(rootElement());
    return *dynamic_cast<quillon::ScrollableState*>(states.at(0)->stateOrNull())->position();
  }
  void scrollTo(double pixels) {
    position().jumpTo(pixels);
    host->pump();
  }
  template <class R>
  R* render() {
    return quillon::scrolling_test::findRender<R>(*host->binding().renderView(host->viewId()));
  }
  std::vector<std::int64_t> probeIndices() {
    std::vector<std::int64_t> indices;
    for (const SliverProbeView* probe : views<SliverProbeView>()) indices.push_back(probe->index);
    return indices;
  }
};

}  // namespace slivers_elements_test

using slivers_elements_test::ErrorProbeView;
using slivers_elements_test::SliverProbeView;
using slivers_elements_test::SliversElementsTest;

TEST_F(SliversElementsTest, GridsCountAtLeastOneAcross) {
  struct Case {
    std::string attributes;
    double width;
  };
  for (const Case& c : std::vector<Case>{{"crossAxisCount: 0", 1000}, {"crossAxisCount: -3", 1000}, {"", 500}}) {
    showIn("  SliverGrid " + c.attributes + "\n    SliverProbe index: 0\n    SliverProbe index: 1\n");
    EXPECT_EQ(rectOf<SliverProbeView>(0).width(), c.width) << c.attributes;
  }
  showIn("  SliverGrid.builder itemCount: 6 maxCrossAxisExtent: 200 crossAxisCount: 1 mainAxisExtent: 30\n"
         "    @Item\n      SliverProbe index: {index}\n");
  EXPECT_EQ(rectOf<SliverProbeView>(0).width(), 200);
  EXPECT_EQ(rectOf<SliverProbeView>(0).height(), 30);
  EXPECT_EQ(rectOf<SliverProbeView>(5).top, 30);
}

TEST_F(SliversElementsTest, BuilderListsNeedACountAndDropTheFixedExtentForSeparators) {
  showIn("  SliverList.builder\n    @Item\n      SliverProbe index: {index}\n  SliverToBoxAdapter\n    SliverProbe index: 99\n");
  EXPECT_EQ(probeIndices(), (std::vector<std::int64_t>{99}));
  showIn("  SliverList.builder itemCount: 3 itemExtent: 48\n    @Item\n      SliverProbe index: {index}\n");
  EXPECT_EQ(rectOf<SliverProbeView>(1).top, 48);
  showIn("  SliverList.builder itemCount: 2 itemExtent: 48\n    @Item id: itemBuilder\n      SliverProbe index: {index}\n"
         "    @Sep id: separatorBuilder\n      SliverProbe index: {index + 10} height: 4\n");
  EXPECT_EQ(probeIndices(), (std::vector<std::int64_t>{0, 10, 1}));
  EXPECT_EQ(rectOf<SliverProbeView>(2).top, 54);
}

TEST_F(SliversElementsTest, SliverListHasOneItemPerChild) {
  showIn("  SliverList\n    SliverProbe index: 0\n    Repeat count: 3\n      @I\n        SliverProbe index: {index}\n");
  auto* list = render<quillon::RenderSliverMultiBoxAdaptor>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->childCount(), 2) << "a Repeat child is one item, not expanded in place";
}

TEST_F(SliversElementsTest, ConstrainedBoxNarrowsAndAligns) {
  struct Case {
    std::string attributes;
    double width;
    double left;
    double right;
  };
  const std::vector<Case> cases = {
      {"\n    #constraints maxWidth:600", 1000, 200, 200},
      {"alignment: start\n    #constraints maxWidth:600", 1000, 0, 400},
      {"alignment: end\n    #constraints maxWidth:600", 1000, 400, 0},
      {"\n    #constraints maxWidth:600", 500, 0, 0},
  };
  for (const Case& c : cases) {
    showIn("  SliverConstrainedBox " + c.attributes + "\n    SliverToBoxAdapter\n      SliverProbe index: 0\n", {c.width, 400});
    auto* box = render<TovikRenderSliverConstrainedBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lastResolvedPadding().left, c.left) << c.attributes << " in " << c.width;
    EXPECT_EQ(box->lastResolvedPadding().right, c.right) << c.attributes << " in " << c.width;
  }
}

TEST_F(SliversElementsTest, PersistentHeaderExtents) {
  struct Case {
    std::string attributes;
    double minExtent;
    double maxExtent;
  };
  const std::vector<Case> cases = {
      {"maxExtent: 120 minExtent: 200", 120, 120}, {"", 56, 56}, {"maxExtent: -5", 0, 0}, {"maxExtent: 100 minExtent: 40", 40, 100}};
  for (const Case& c : cases) {
    showIn("  SliverPersistentHeader " + c.attributes + "\n    SliverProbe index: 0\n");
    auto* header = render<quillon::RenderSliverPersistentHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->minExtent(), c.minExtent) << c.attributes;
    EXPECT_EQ(header->maxExtent(), c.maxExtent) << c.attributes;
  }
}

TEST_F(SliversElementsTest, CrossAxisGroupReadsTheChildrensLiteralShares) {
  showIn(
      "  SliverCrossAxisGroup\n"
      "    SliverToBoxAdapter crossAxisExtent: 300\n      SliverProbe index: 0\n"
      "    SliverToBoxAdapter crossAxisFlex: 2\n      SliverProbe index: 1\n"
      "    SliverToBoxAdapter\n      SliverProbe index: 2\n"
      "    SliverToBoxAdapter crossAxisFlex: $n\n      SliverProbe index: 3\n",
      {1000, 400}, "CustomScrollView @n: 5");
  EXPECT_EQ(rectOf<SliverProbeView>(0).width(), 300);
  EXPECT_EQ(rectOf<SliverProbeView>(1).width(), 350);
  EXPECT_EQ(rectOf<SliverProbeView>(2).width(), 175);
  EXPECT_EQ(rectOf<SliverProbeView>(3).width(), 175) << "a variable is not a literal share";
}

TEST_F(SliversElementsTest, WrappersReadTheirAttributes) {
  showIn("  SliverOpacity opacity: 1.7\n    SliverToBoxAdapter\n      SliverProbe index: 0\n");
  EXPECT_EQ(views<quillon::SliverOpacity>().at(0)->opacity, 1.0);
  struct Case {
    std::string attributes;
    bool state;
    bool animation;
  };
  for (const Case& c : std::vector<Case>{{"maintainSize: true", true, true},
                                         {"maintainSize: true maintainState: false", false, true},
                                         {"maintainSize: true maintainAnimation: false", true, false},
                                         {"", false, false}}) {
    showIn("  SliverVisibility visible: false " + c.attributes + "\n    SliverToBoxAdapter\n      SliverProbe index: 0\n");
    const auto* v = views<quillon::SliverVisibility>().at(0);
    EXPECT_EQ(v->maintainState, c.state) << c.attributes;
    EXPECT_EQ(v->maintainAnimation, c.animation) << c.attributes;
  }
  showIn("  SliverOffstage\n    SliverToBoxAdapter\n      SliverProbe index: 0\n  SliverToBoxAdapter\n    SliverProbe index: 1\n");
  EXPECT_EQ(rectOf<SliverProbeView>(1).top, 0);
  showIn("  SliverPadding\n    #padding only top:30\n    SliverToBoxAdapter\n      SliverProbe index: 0\n  SliverPadding\n");
  EXPECT_EQ(rectOf<SliverProbeView>(0).top, 30);
  showIn("  SliverMainAxisGroup\n    SliverProbe index: 0\n    SliverList\n      SliverProbe index: 1\n");
  EXPECT_EQ(rectOf<SliverProbeView>(1).top, 50);
  showIn("  SliverFillRemaining\n    SliverProbe index: 0\n");
  EXPECT_EQ(rectOf<SliverProbeView>(0).height(), 400) << "the box fills what the viewport has left";
}

TEST_F(SliversElementsTest, SliverAppBarCollapsesAsTheViewScrolls) {
  showIn(
      "  SliverAppBar expandedHeight: 200 pinned: true\n"
      "    SliverProbe id: title index: 100 height: 20\n"
      "    SliverProbe id: action index: 101 height: 20\n"
      "    SliverProbe id: action index: 102 height: 20\n"
      "    SliverProbe id: action index: 103 height: 20\n"
      "    FlexibleSpaceBar id: flexibleSpace collapseMode: fade\n"
      "      SliverProbe id: background index: 104 height: 200\n"
      "  SliverList.builder itemCount: 50\n"
      "    @Item\n      SliverProbe index: {index}\n");
  const auto* bar = views<quillon::SliverAppBar>().at(0);
  EXPECT_EQ(bar->actions.size(), 3u);
  EXPECT_EQ(views<quillon::FlexibleSpaceBar>().at(0)->collapseMode, quillon::CollapseMode::parallax);
  EXPECT_EQ(rectOf<quillon::AppBar>().height(), 200);
  scrollTo(100);
  EXPECT_EQ(rectOf<quillon::AppBar>().height(), 100);
  scrollTo(1000);
  EXPECT_EQ(rectOf<quillon::AppBar>().height(), 56) << "pinned, it stays at the toolbar's height";
  EXPECT_EQ(rectOf<quillon::AppBar>().top, 0);
}

}  // namespace tovik::render

namespace tovik::render {

// The gallery's chain of sliver wrappers in a scroll view of slivers: every wrapper reaches the
// box at the end, narrowed to the constraints and padded on each side.
TEST_F(SliversElementsTest, NestedSliverWrappersRenderTheirBox) {
  showIn("  SliverPadding\n    #padding all 4\n    SliverConstrainedBox\n      #constraints maxWidth: 400\n"
         "      SliverSafeArea\n        SliverFillRemaining\n          SliverProbe index: 7 height: 30\n",
         {1000, 400});
  ASSERT_EQ(probeIndices(), std::vector<std::int64_t>{7});
  const quillon::Rect box = rectOf<SliverProbeView>();
  EXPECT_EQ(box.left, 300);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.width(), 400);
  EXPECT_EQ(box.height(), 396) << "the box fills what the top padding leaves of the viewport";
}

// A sliver where a box is laid out, or a box where a sliver is, shows the error view in its place
// and is reported; its siblings still render.
TEST_F(SliversElementsTest, AChildOfTheWrongKindShowsTheErrorViewInItsPlace) {
  struct Case {
    std::string view;
    std::string document;
    std::string reported;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Column",
       "  SafeArea\n    SliverPadding\n      #padding all 4\n      SliverConstrainedBox\n"
       "        #constraints maxWidth: 400\n        SliverFillRemaining\n          SliverSafeArea\n"
       "            SliverProbe index: 1\n  SliverProbe index: 2\n",
       "SliverPadding", "'SliverPadding' is a sliver and cannot sit in 'SafeArea'"},
      {"CustomScrollView",
       "  SliverFillRemaining\n    SliverSafeArea\n      SliverProbe index: 1\n  SliverToBoxAdapter\n"
       "    SliverProbe index: 2\n",
       "SliverSafeArea", "'SliverSafeArea' is a sliver and cannot sit in 'SliverFillRemaining'"},
      {"CustomScrollView", "  SliverPadding\n    SliverProbe index: 1\n  SliverProbe index: 2\n", "SliverProbe",
       "'SliverProbe' is a box and cannot sit in 'SliverPadding', which holds a sliver"},
  };
  std::vector<TovikErrorInfo> errors;
  tovikRenderHost().build.onError = [&](const TovikErrorInfo& info) { errors.push_back(info); };
  tovikRenderHost().build.errorViewBuilder = [](const TovikErrorInfo&) {
    return quillon::makeView<ErrorProbeView>();
  };
  for (const Case& c : cases) {
    errors.clear();
    showIn(c.document, {400, 300}, c.view);
    ASSERT_EQ(errors.size(), 1u) << c.document;
    EXPECT_EQ(errors[0].elementName, c.reported);
    EXPECT_EQ(errors[0].message.rfind(c.message, 0), 0u) << errors[0].message;
    EXPECT_EQ(probeIndices(), std::vector<std::int64_t>{2}) << c.document;
    ASSERT_EQ(views<ErrorProbeView>().size(), 1u) << c.document;
    EXPECT_FALSE(rectOf<ErrorProbeView>().isEmpty()) << "the error view is laid out: " << c.document;
  }
  tovikRenderHost().build.onError = nullptr;
  tovikRenderHost().build.errorViewBuilder = nullptr;
}

}  // namespace tovik::render
