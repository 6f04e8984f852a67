/*
 * Checks the render box behind canvas elements such as *Stack, *Repeat, *Animated and *Transform:
 * how it sizes itself, what it paints, what a tap reaches and when its ticker runs. A test shows a
 * document, reads geometry, pixels or document variables, then changes a variable or moves the
 * test clock and reads again. Reported errors gather in a vector through a handler on the render
 * host, so a test can also demand that none came.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "quillon/rendering/render_object.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/canvas/tovik_canvas_repeat.h"
#include "render/register/tovik_register.h"
#include "render/renders/tovik_multi_child_render_box.h"
#include "render/renders/tovik_multi_child_widget.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using namespace std::chrono_literals;
using language::TovikValue;

class CanvasTreeBoxTest : public testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    tovikRenderHost().build.onError = [this](const TovikErrorInfo& info) { errors.push_back(info); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed while the fixture still exists. An error
    // raised during the base teardown no longer reaches the vector.
    tovikRenderHost().build.onError = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  TovikMultiChildRenderBox& treeBox() {
    // Takes the first such widget in the tree. Both at(0) and the cast to a reference throw when
    // nothing matches, so a test fails instead of reading a wrong box.
    quillon::Element* e = quillon::testing::elementsOf<TovikMultiChildWidget>(rootElement()).at(0);
    return dynamic_cast<TovikMultiChildRenderBox&>(*e->findRenderObject());
  }
  quillon::Color pixel(int x, int y) { return host->frame().pixelAt(x, y); }
  void advance(std::chrono::milliseconds total) {
    // Small steps give a ticker many chances to run instead of one jump. A total that is no
    // multiple of ten rounds up: 25 ms advances 30.
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  }
  // A variable the document declares on its root or on its first element.
  language::TovikSubscribeVariable& variable(const std::string& name) {
    // A declaration on the root wins over one on its first child. A name found in neither leaves a
    // null pointer for the dereference below, so ask just for variables the document declares.
    const TovikValue* found = root->params.find(name);
    if (!found) found = root->children.at(0)->params.find(name);
    return *found->objectPtr<language::TovikSubscribeVariable>();
  }
  double number(const std::string& name) {
    const TovikValue v = variable(name).value();
    // A value that is no number becomes -1e9, far from what the tests expect, so it cannot pass
    // for a real 0.
    return v.isNumber() ? v.asDouble() : -1e9;
  }
  void tap(quillon::Offset at) {
    host->tap(at);
    advance(400ms);
  }

  std::vector<TovikErrorInfo> errors;
};

TEST_F(CanvasTreeBoxTest, AStackTakesItsConstraintsAndLaysItsChildrenOutAgainTight) {
  // The frame bounds both axes, so the stack fills 300 by 200 and forces that size on its
  // children, whatever sizes they ask for.
  show("*Stack\n  SizedBox width: 50 height: 40\n  SizedBox width: 80 height: 20\n", {300, 200});
  EXPECT_EQ(rectOf<TovikMultiChildWidget>(), quillon::Rect::fromLTWH(0, 0, 300, 200));
  EXPECT_EQ(rectOf<quillon::SizedBox>(0), quillon::Rect::fromLTWH(0, 0, 300, 200));
  EXPECT_EQ(rectOf<quillon::SizedBox>(1), quillon::Rect::fromLTWH(0, 0, 300, 200));
  EXPECT_TRUE(treeBox().relayoutOnTick());

  // In a column the height has no bound, so it comes from the tallest child, max(40, 20) = 40,
  // while the width still takes the 300 on offer.
  show("Column crossAxisAlignment: start\n  *Stack\n    SizedBox width: 50 height: 40\n    SizedBox width: 80 height: "
       "20\n",
       {300, 200});
  EXPECT_EQ(rectOf<TovikMultiChildWidget>().size(), quillon::Size(300, 40)) << "an unbounded height is measured";

  show("SizedBox width: 120 height: 80\n  *Stack\n    SizedBox width: 50 height: 40\n", {300, 200});
  EXPECT_EQ(rectOf<TovikMultiChildWidget>().size(), quillon::Size(120, 80));
  // Index 0 is the outer SizedBox, index 1 the child within the stack.
  EXPECT_EQ(rectOf<quillon::SizedBox>(1).size(), quillon::Size(120, 80));
  EXPECT_FALSE(treeBox().relayoutOnTick()) << "tight constraints: ticks only repaint";
}

TEST_F(CanvasTreeBoxTest, ARepeatPaintsItsTemplateOncePerIndexAtOnePlace) {
  show("SizedBox width: 100 height: 20\n  *Repeat count: 3\n    *Rect x: {index * 0.25} w: 0.2 color: \"#FF0000FF\"\n",
       {200, 200});
  // The rectangles start at 0, 25 and 50 and are 20 wide, so x 10, 35 and 60 fall inside them.
  // Below, 85 would lie in a fourth one from 75 to 95, and 22 lies in the gap after the first.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(i * 25 + 10, 10), quillon::Color(0xFF0000FF)) << i;
  EXPECT_NE(pixel(85, 10), quillon::Color(0xFF0000FF)) << "no fourth iteration";
  EXPECT_NE(pixel(22, 10), quillon::Color(0xFF0000FF));

  show("UnconstrainedBox\n  *Repeat count: 0\n    *Rect color: \"#FF0000FF\"\n", {200, 200});
  EXPECT_EQ(rectOf<TovikMultiChildWidget>().size(), quillon::Size(0, 0));
}

TEST_F(CanvasTreeBoxTest, RepeatCounts) {
  struct Case {
    const char* attributes;
    std::int64_t count;
  };
  // Fractions are cut, negative numbers and plain text give 0, lists give their length, and 20000
  // is held at 10000 with a report.
  const Case cases[] = {
      {"count: 2.9", 2}, {"values: [\"a\", \"b\", \"c\"]", 3}, {"over: [1, 2]", 2}, {"count: \"x\"", 0},
      {"count: -1", 0},  {"count: 20000", 10000},
  };
  for (const Case& c : cases) {
    auto parsed = language::TovikElementParser::fromString(std::string("*Repeat ") + c.attributes + "\n");
    TovikRepeatData data{TovikParams::fromElement(*parsed->children.at(0)), 0};
    data.resolve();
    EXPECT_EQ(data.count, c.count) << c.attributes;
  }
  EXPECT_TRUE(reported("count", "count of at most 10000 items"));
}

TEST_F(CanvasTreeBoxTest, AViewInsideARepeatStandsForNoChildOfTheBox) {
  // Half-transparent green: painting it a second time would darken it.
  show("SizedBox width: 60 height: 60\n  *Stack\n    ColoredBox color: \"#8000FF00\"\n", {200, 200});
  const quillon::Color once = pixel(30, 30);
  // The repeated view is opaque red, so painting it even once would change the pixel measured
  // above.
  show("SizedBox width: 60 height: 60\n  *Stack\n    ColoredBox color: \"#8000FF00\"\n"
       "    *Repeat count: 2\n      ColoredBox color: \"#FFFF0000\"\n",
       {200, 200});
  EXPECT_EQ(pixel(30, 30), once);
  quillon::HitTestResult result;
  EXPECT_TRUE(treeBox().hitTest(result, {30, 30}));
  EXPECT_GE(result.path().size(), 2u) << "the stack's own view is still hit";
}

TEST_F(CanvasTreeBoxTest, OnlyTheTopmostViewOfAStackIsHit) {
  show("Chain @a: 0 @b: 0\n  SizedBox width: 100 height: 100\n    *Stack\n"
       "      GestureDetector onTap: (){ a = a + 1 }\n        ColoredBox color: \"#FF000000\"\n"
       "      GestureDetector onTap: (){ b = b + 1 }\n        ColoredBox color: \"#FF000000\"\n",
       {200, 200});
  // Both detectors fill the 100 by 100 stack, so the point lies in both; the later child is on top
  // and takes the tap alone.
  tap({50, 50});
  EXPECT_EQ(number("a"), 0);
  EXPECT_EQ(number("b"), 1);
}

TEST_F(CanvasTreeBoxTest, HitTestsIgnoreTransforms) {
  show("Chain @n: 0\n  *Transform rotate: 90\n    GestureDetector onTap: (){ n = n + 1 }\n"
       "      ColoredBox color: \"#FF000000\"\n        SizedBox width: 100 height: 20\n",
       {200, 200});
  EXPECT_EQ(rectOf<TovikMultiChildWidget>().size(), quillon::Size(100, 20));
  // Turned a quarter about its centre, the 100 by 20 box would cover just x 40 to 60, so a hit at
  // x 90 shows that the rotation is left out.
  tap({90, 10});
  EXPECT_EQ(number("n"), 1) << "inside the unrotated rectangle";
}

TEST_F(CanvasTreeBoxTest, ASingularTransformPaintsNothingOfItsChild) {
  // A scale of 0 has no inverse, and that must not count as an error. The pixel at 90, 90 lies
  // outside the 40 by 40 box and stands for the background.
  show("SizedBox width: 40 height: 40\n  *Transform scale: 0\n    *Colored color: \"#FFFF0000\"\n", {100, 100});
  EXPECT_EQ(pixel(20, 20).red(), pixel(90, 90).red());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CanvasTreeBoxTest, ALinearAnimationMovesFromTheValueShownAndStops) {
  show("@v: 10 @src: 10\n*Animated value: $v of: $src curve: \"linear\" duration: 1000\n"
       "  *Rect w: {v / 100} color: \"#FF0000FF\"\n",
       {200, 200});
  auto heard = std::make_shared<int>(0);
  auto listener = language::makeTovikListener([heard] { ++*heard; });
  variable("v").addListener(listener);
  EXPECT_EQ(number("v"), 10);
  // The value already equals its target of 10, so there is nothing to run.
  EXPECT_FALSE(treeBox().isTicking());

  variable("src").setValue(TovikValue(20));
  EXPECT_TRUE(treeBox().isTicking());
  advance(500ms);
  // Half of the 1000 ms covers half the way from 10 to 20. A 10 ms step moves the value by 0.1, so
  // the tolerance allows for a few steps.
  EXPECT_NEAR(number("v"), 15, 0.5);

  const double shown = number("v");
  variable("src").setValue(TovikValue(0));
  // 20 ms of 1000 on the way to 0 moves the value by about 0.3, within the tolerance; a restart
  // from 10 or 20 would miss it.
  advance(20ms);
  EXPECT_NEAR(number("v"), shown, 0.5) << "the new run starts from the value shown";
  advance(480ms);
  EXPECT_NEAR(number("v"), shown / 2, 0.5);
  // 20 + 480 + 600 ms exceeds the 1000 ms of the run, so the value lands exactly on its target.
  advance(600ms);
  EXPECT_EQ(number("v"), 0);
  EXPECT_FALSE(treeBox().isTicking()) << "nothing runs";
  EXPECT_EQ(*heard, 0) << "the animation writes without notifying";
  variable("v").removeListener(listener);
}

TEST_F(CanvasTreeBoxTest, AFailureInPaintStopsTheTickerAndIsReportedOnce) {
  show("@v: 0 @src: 0 @n: 0\nSizedBox width: 100 height: 50\n  *Stack\n"
       "    *Animated value: $v of: $src duration: 1000\n      *Rect color: \"#FF0000FF\"\n"
       "    *Repeat count: $n\n      *Text\n",
       {200, 200});
  // The animation is started first so that there is a running ticker for the failure to stop.
  // While n is 0 the *Text, which has no text, is not painted and no error arises.
  variable("src").setValue(TovikValue(1));
  advance(100ms);
  EXPECT_TRUE(treeBox().isTicking());
  EXPECT_TRUE(errors.empty());
  variable("n").setValue(TovikValue(1));
  advance(100ms);
  ASSERT_EQ(errors.size(), 1u);
  // The report names the enclosing stack, not the *Text that failed.
  EXPECT_EQ(errors[0].elementName, "TovikStack");
  EXPECT_TRUE(treeBox().renderErrorLatched());
  EXPECT_FALSE(treeBox().isTicking());
  const quillon::Color shown = pixel(50, 25);
  EXPECT_GT(shown.red(), shown.blue()) << "the placeholder, not the rectangle";
  // Further time would bring further reports if the failing paint were tried again; the latch
  // keeps the count at one.
  advance(100ms);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace tovik::render
