#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/rendering/render_object.h"
#include "quillon/rendering/render_object_kind.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/renders/tovik_multi_child_widget.h"
#include "render/renders/tovik_single_child_render_box.h"
#include "render/renders/tovik_single_child_widget.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

class CanvasChainBoxTest : public testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    tovikRenderHost().build.onError = [this](const TovikErrorInfo& info) { errors.push_back(info); };
    tovikRenderHost().build.onErrorCleared = [this] { ++cleared; };
  }
  void TearDown() override {
    tovikRenderHost().build.onError = nullptr;
    tovikRenderHost().build.onErrorCleared = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  TovikSingleChildRenderBox& chainBox() {
    quillon::Element* e = quillon::testing::elementsOf<TovikSingleChildWidget>(rootElement()).at(0);
    return dynamic_cast<TovikSingleChildRenderBox&>(*e->findRenderObject());
  }
  quillon::Color pixel(int x, int y) { return host->frame().pixelAt(x, y); }

  std::vector<TovikErrorInfo> errors;
  int cleared = 0;
};

TEST_F(CanvasChainBoxTest, NestedPaddingsPlaceTheViewInsideTheirSum) {
  show("*Padding all: 10\n  *Padding left: 5\n    SizedBox width: 50 height: 20\n", {200, 200});
  EXPECT_EQ(rectOf<TovikSingleChildWidget>(), quillon::Rect::fromLTWH(0, 0, 75, 40));
  EXPECT_EQ(rectOf<quillon::SizedBox>(), quillon::Rect::fromLTWH(15, 10, 50, 20));
  EXPECT_EQ(chainBox().components().size(), 3u) << "two paddings and the bridge";
  EXPECT_TRUE(views<TovikMultiChildWidget>().empty());
}

TEST_F(CanvasChainBoxTest, CanvasBoxesTellReadersOfTheScreenWhatTheyAre) {
  // The background search of the screen facts stops at a canvas drawing, which it cannot read.
  show(
      "Column\n  *Padding all: 1\n    SizedBox width: 5 height: 5\n  *Stack\n    SizedBox width: 5 height: "
      "5\n",
      {200, 200});
  quillon::RenderObjectKindReader kinds;
  EXPECT_EQ(kinds.kindOf(chainBox()), quillon::RenderObjectKind::componentBox);
  quillon::Element* tree = quillon::testing::elementsOf<TovikMultiChildWidget>(rootElement()).at(0);
  EXPECT_EQ(kinds.kindOf(*tree->findRenderObject()), quillon::RenderObjectKind::componentBox);
}

TEST_F(CanvasChainBoxTest, TightConstraintsShrinkTheViewByTheInsets) {
  show("SizedBox width: 100 height: 100\n  *Padding all: 10\n    SizedBox width: 5 height: 5\n", {200, 200});
  EXPECT_EQ(rectOf<TovikSingleChildWidget>(), quillon::Rect::fromLTWH(0, 0, 100, 100));
  EXPECT_EQ(rectOf<quillon::SizedBox>(1), quillon::Rect::fromLTWH(10, 10, 80, 80));
}

TEST_F(CanvasChainBoxTest, PaddingModes) {
  struct Case {
    const char* attributes;
    TovikEdgeInsets expected;
  };
  const Case cases[] = {
      {"all: 3 left: 9", TovikEdgeInsets::all(3)},
      {"vertical: 8", {0, 0, 8, 8}},
      {"horizontal: 4 left: 9", {4, 4, 0, 0}},
      {"left: 1 right: 2 top: 3 bottom: 4", {1, 2, 3, 4}},
      {"all: \"x\" left: 2", {2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    show(std::string("*Padding ") + c.attributes + "\n  SizedBox width: 10 height: 10\n", {200, 200});
    EXPECT_EQ(chainBox().insetsByIndex().back(), c.expected) << c.attributes;
  }
}

TEST_F(CanvasChainBoxTest, APrimitiveWithoutViewSizesTheChain) {
  show("*Padding all: 5\n  *Rect width: 30 height: 30 color: \"#FF0000FF\"\n", {200, 200});
  EXPECT_EQ(rectOf<TovikSingleChildWidget>(), quillon::Rect::fromLTWH(0, 0, 40, 40));
  EXPECT_EQ(pixel(20, 20), quillon::Color(0xFF0000FF));
  EXPECT_EQ(pixel(2, 2).alpha(), 0) << "the padding is left unpainted";
}

TEST_F(CanvasChainBoxTest, AColoredAreaAboveOrBelowAPadding) {
  show("SizedBox width: 100 height: 60\n  *Colored color: \"#FFFF0000\"\n    *Padding all: 8\n      "
       "*Colored color: \"#FF00FF00\"\n",
       {200, 200});
  EXPECT_EQ(pixel(2, 2), quillon::Color(0xFFFF0000));
  EXPECT_EQ(pixel(98, 58), quillon::Color(0xFFFF0000));
  EXPECT_EQ(pixel(8, 8), quillon::Color(0xFF00FF00));
  EXPECT_EQ(pixel(91, 51), quillon::Color(0xFF00FF00));
  EXPECT_EQ(pixel(92, 52), quillon::Color(0xFFFF0000));
}

TEST_F(CanvasChainBoxTest, AHitAnywhereInTheBoxHitsItButNotTheViewOutsideIt) {
  show("*Padding all: 10\n  ColoredBox color: \"#FF000000\"\n    SizedBox width: 50 height: 20\n", {200, 200});
  TovikSingleChildRenderBox& box = chainBox();
  quillon::HitTestResult outside;
  EXPECT_TRUE(box.hitTest(outside, {2, 2}));
  ASSERT_EQ(outside.path().size(), 1u);
  EXPECT_EQ(outside.path()[0].target, &box);
  quillon::HitTestResult inside;
  EXPECT_TRUE(box.hitTest(inside, {20, 20}));
  EXPECT_EQ(inside.path().back().target, &box);
  EXPECT_GE(inside.path().size(), 2u) << "the view under the point is hit too";
  quillon::HitTestResult beyond;
  EXPECT_FALSE(box.hitTest(beyond, {80, 20}));
}

TEST_F(CanvasChainBoxTest, AThrowingComponentShowsThePlaceholderAndIsReportedOnceAfterTheFrame) {
  show("SizedBox width: 120 height: 50\n  *Padding all: 5\n    *Text\n", {200, 200});
  EXPECT_EQ(rectOf<TovikSingleChildWidget>(), quillon::Rect::fromLTWH(0, 0, 120, 50));
  const quillon::Color shown = pixel(60, 25);
  EXPECT_NEAR(shown.alpha(), 0x14, 2) << "a faint red";
  EXPECT_GT(shown.red(), shown.green());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].elementName, "TovikPadding");
  EXPECT_NE(errors[0].message.find("no text"), std::string::npos);
  chainBox().markNeedsLayout();
  host->pump();
  host->pump();
  EXPECT_EQ(errors.size(), 1u) << "latched once";
  EXPECT_EQ(cleared, 0);
}

TEST_F(CanvasChainBoxTest, UnboundedPlaceholderTakesTheMinimumSize) {
  show("Column\n  *Text\n", {200, 200});
  EXPECT_EQ(rectOf<TovikSingleChildWidget>().size(), quillon::Size(0, 0));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CanvasChainBoxTest, AChangedAttributeOfAWrappedComponentClearsTheError) {
  show("Chain @s: null\n  *Text $s\n", {200, 200});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].elementName, "TovikParametersComponentWrapper");
  root->children.at(0)->params.find("s")->objectPtr<language::TovikSubscribeVariable>()->setValue(
      language::TovikValue("hello"));
  host->pump();
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(chainBox().renderErrorLatched());
  EXPECT_GT(rectOf<TovikSingleChildWidget>().width(), 10);
}

TEST_F(CanvasChainBoxTest, ANewRootClearsTheErrorUnlessItFailsAgainInTheFrame) {
  show("*Text\n", {200, 200});
  ASSERT_EQ(errors.size(), 1u);
  TovikSingleChildRenderBox& box = chainBox();
  auto textBuilder = std::dynamic_pointer_cast<TovikComponentBuilder>(TovikRegister::defaultRegister().builderFor("*Text"));
  auto textOf = [&](const char* document) {
    auto parsed = language::TovikElementParser::fromString(document);
    return textBuilder->build(TovikParams::fromElement(*parsed->children.at(0)));
  };
  box.setComponent(textOf("*Text\n"));
  host->pump();
  EXPECT_EQ(errors.size(), 2u) << "the new root failed in the same frame";
  EXPECT_EQ(cleared, 0);

  box.setComponent(textOf("*Text \"ok\"\n"));
  host->pump();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(box.renderErrorLatched());
}

}  // namespace
}  // namespace tovik::render
