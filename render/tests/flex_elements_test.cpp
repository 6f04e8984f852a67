/*
 * Lays out small documents with flex, wrap, stack, positioned and transform elements, then checks
 * the resulting views, offsets, sizes and pixels against hand-computed values. Many cases feed in
 * unknown or malformed attribute values to pin down the fallback, which can differ from the
 * default for an absent attribute. Where reports matter, a coercion log is created before the
 * document so that it collects what building the document reports. Two tests call the transform
 * helpers directly, and the last one checks the element register.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "render/builders/widgets/flex/backface_culled.h"
#include "render/builders/widgets/flex/tovik_transform_builder.h"
#include "render/tests/boxes_test_support.h"

namespace tovik::render {
namespace {

using quillon::Offset;
using quillon::Size;
using testing::BoxesCoercionLog;
using testing::BoxesDocument;

// The same opaque colours as the "#FFFF0000" and "#FF0000FF" strings in the documents below, so
// pixels can be compared exactly.
const quillon::Color kRed(0xFFFF0000);
const quillon::Color kBlue(0xFF0000FF);

// Measures the empty space from the far edge of "a" to the near edge of "b" along the axis. With
// "a" at 0 and 10 high and "b" at 18, the gap is 18 - 0 - 10 = 8.
double gap(const BoxesDocument& doc, quillon::Axis axis) {
  const Offset a = doc.offset("a");
  const Offset b = doc.offset("b");
  const Size first = doc.size("a");
  return axis == quillon::Axis::vertical ? b.dy - a.dy - first.height : b.dx - a.dx - first.width;
}

TEST(FlexElements, SpacingInPixelsPercentOfTheHeightAndNumbers) {
  struct Case {
    const char* name;
    // Does not own its text, so the strings built below must outlive the case table.
    const char* document;
    Size window;
    quillon::Axis axis;
    double expected;
    std::vector<std::string> reports;
  };
  // The leading newline and two-space indent make both boxes children of whatever element line is
  // put in front.
  const char* pair = "\n  SizedBox key: a width: 10 height: 10\n  SizedBox key: b width: 10 height: 10\n";
  auto doc = [&](std::string head) { return head + pair; };
  const std::string column8 = doc("Column spacing: 8");
  const std::string column5 = doc("Column spacing: 5%");
  const std::string row10 = doc("Row spacing: 10%");
  const std::string wrap = doc("Wrap spacing: 6 runSpacing: 3");
  // Percentages resolve against the window height on both axes: 5% of 400 is 20, and the row's 10%
  // of 100 is 10, where its width of 800 would have given 80.
  const Case cases[] = {
      {"pixels", column8.c_str(), {100, 400}, quillon::Axis::vertical, 8, {}},
      {"percent of the height", column5.c_str(), {100, 400}, quillon::Axis::vertical, 20, {}},
      {"a row's percent is of the height too", row10.c_str(), {800, 100}, quillon::Axis::horizontal, 10, {}},
      {"wrap", wrap.c_str(), {100, 100}, quillon::Axis::horizontal, 6, {}},
  };
  for (const auto& c : cases) {
    BoxesCoercionLog log;
    BoxesDocument rendered(c.document, c.window);
    EXPECT_DOUBLE_EQ(gap(rendered, c.axis), c.expected) << c.name;
    EXPECT_EQ(log.lines(), c.reports) << c.name;
  }

  // The unconstrained parent gives the column no bounded height, so 5% has nothing to resolve
  // against. The spacing falls to 0 and is reported as a failed double.
  BoxesCoercionLog log;
  BoxesDocument open(
      "UnconstrainedBox\n  Column spacing: 5%\n    SizedBox key: a width: 10 height: 10\n"
      "    SizedBox key: b width: 10 height: 10\n",
      {100, 400});
  EXPECT_DOUBLE_EQ(gap(open, quillon::Axis::vertical), 0);
  // Must stop the test here, since front() on an empty vector is undefined.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().front(), "spacing:double");
}

TEST(FlexElements, AliasesDirectionsAndBaselines) {
  BoxesDocument doc(
      "Column\n"
      "  Row key: alias alignment: center\n"
      "  Row key: both alignment: center mainAxisAlignment: end size: min crossAlignment: end\n"
      "  Row key: base crossAxisAlignment: baseline\n"
      "  Row key: plain textDirection: sideways\n"
      "  Flex key: flex\n"
      "  Flex key: flexRow direction: horizontal\n"
      "  Wrap key: wrap\n"
      "  Wrap key: wrapOdd direction: diagonal verticalDirection: up crossAxisAlignment: middle "
      "clipBehavior: bad\n",
      {300, 600});
  EXPECT_EQ(doc.view<quillon::Flex>("alias")->config.mainAxisAlignment, quillon::MainAxisAlignment::center);
  // When both are given, mainAxisAlignment beats its alias alignment, while size sets the main
  // axis size.
  const auto& both = doc.view<quillon::Flex>("both")->config;
  EXPECT_EQ(both.mainAxisAlignment, quillon::MainAxisAlignment::end);
  EXPECT_EQ(both.mainAxisSize, quillon::MainAxisSize::min);
  EXPECT_EQ(both.crossAxisAlignment, quillon::CrossAxisAlignment::end);
  // The document names no baseline, yet baseline alignment needs one, so the builder supplies the
  // alphabetic one.
  EXPECT_EQ(doc.view<quillon::Flex>("base")->config.textBaseline, quillon::TextBaseline::alphabetic);
  const auto* plain = doc.view<quillon::Flex>("plain");
  EXPECT_EQ(plain->config.crossAxisAlignment, quillon::CrossAxisAlignment::center);
  EXPECT_EQ(plain->config.mainAxisSize, quillon::MainAxisSize::max);
  // An unknown direction text ends as left to right.
  EXPECT_EQ(plain->textDirection, quillon::TextDirection::ltr);
  EXPECT_EQ(doc.view<quillon::Flex>("flex")->config.direction, quillon::Axis::vertical);
  EXPECT_EQ(doc.view<quillon::Flex>("flexRow")->config.direction, quillon::Axis::horizontal);
  EXPECT_EQ(doc.view<quillon::Wrap>("wrap")->config.direction, quillon::Axis::horizontal);
  EXPECT_EQ(doc.view<quillon::Wrap>("wrap")->config.clipBehavior, quillon::Clip::none);
  // Unknown texts do not fall back to the values an absent attribute gives: "diagonal" becomes
  // vertical where the plain wrap is horizontal, and "bad" clips with a hard edge where the plain
  // wrap does not clip. The valid "up" is kept.
  const auto& odd = doc.view<quillon::Wrap>("wrapOdd")->config;
  EXPECT_EQ(odd.direction, quillon::Axis::vertical);
  EXPECT_EQ(odd.verticalDirection, quillon::VerticalDirection::up);
  EXPECT_EQ(odd.crossAxisAlignment, quillon::WrapCrossAlignment::start);
  EXPECT_EQ(odd.clipBehavior, quillon::Clip::hardEdge);
}

TEST(FlexElements, RowAlignmentPlacesChildren) {
  BoxesDocument centred("Row alignment: center\n  SizedBox key: a width: 20 height: 10\n", {100, 50});
  // Centred on both axes: (100 - 20) / 2 = 40 across and (50 - 10) / 2 = 20 down.
  EXPECT_EQ(centred.offset("a"), Offset(40, 20));
  BoxesDocument ended(
      "Row alignment: center mainAxisAlignment: end\n  SizedBox key: a width: 20 height: 10\n", {100, 50});
  // The end alignment wins over the alias, so the box starts at 100 - 20 = 80.
  EXPECT_EQ(ended.offset("a"), Offset(80, 20));
}

TEST(FlexElements, FlexChildrenShareTheFreeSpace) {
  BoxesCoercionLog log;
  BoxesDocument doc(
      "Row\n  Expanded key: e\n  SizedBox width: 50 height: 10\n  Expanded key: two flex: 2\n"
      "  Flexible key: loose flex: nope\n    SizedBox width: 5 height: 5\n"
      "  Flexible key: tight fit: tight flex: 1.9\n  Spacer key: s\n",
      {250, 40});
  // "nope" is no number, so the flex falls back to 1 and the failure is reported.
  EXPECT_EQ(doc.view<quillon::Flexible>("loose")->flex, 1);
  EXPECT_EQ(doc.view<quillon::Flexible>("loose")->fit, quillon::FlexFit::loose);
  EXPECT_EQ(doc.view<quillon::Flexible>("tight")->flex, 1) << "a real number is truncated";
  EXPECT_EQ(doc.view<quillon::Flexible>("tight")->fit, quillon::FlexFit::tight);
  // 200 of free space in six shares: 1 + 2 + 1 (loose, 5 used) + 1 + 1.
  EXPECT_NEAR(doc.size("e").width, 200.0 / 6, 1e-9) << "an empty Expanded still fills its share";
  // The loose child uses only 5 of its share of about 33.3. The rest stays empty and is not handed
  // to the siblings, so these widths remain exact sixths.
  EXPECT_NEAR(doc.size("two").width, 400.0 / 6, 1e-9);
  EXPECT_NEAR(doc.size("s").width, 200.0 / 6, 1e-9);
  // A single report: truncating 1.9 to 1 is not logged as a coercion, only the unreadable text is.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"flex:int"});
}

TEST(FlexElements, StacksAlignClipAndShowOneChild) {
  BoxesDocument plain(
      "Stack key: s\n  SizedBox key: a width: 10 height: 10\n  SizedBox width: 30 height: 30\n", {100, 100});
  const auto* stack = plain.view<quillon::Stack>("s");
  ASSERT_TRUE(stack);
  // With no attributes the stack aligns to the top start, unlike the unknown alignment further
  // down, which becomes the centre.
  EXPECT_EQ(stack->alignment, quillon::AlignmentDirectional::topStart());
  EXPECT_EQ(stack->clip, quillon::Clip::hardEdge);
  EXPECT_EQ(stack->fit, quillon::StackFit::loose);
  EXPECT_EQ(plain.offset("a"), Offset(0, 0));

  BoxesDocument odd(
      "Center\n  Stack key: s alignment: nowhere fit: stretched clipBehavior: fuzzy\n"
      "    SizedBox key: a width: 10 height: 10\n    SizedBox width: 30 height: 30\n",
      {100, 100});
  EXPECT_EQ(odd.view<quillon::Stack>("s")->alignment, quillon::AlignmentDirectional::center());
  // The loose stack shrinks to its largest child, 30 by 30, and is centred at 35. Inside it the
  // small box is centred at (30 - 10) / 2 = 10, giving 45.
  EXPECT_EQ(odd.offset("a"), Offset(45, 45));

  struct Case {
    const char* index;
    // No value means that no child is painted.
    std::optional<quillon::Color> shown;
  };
  // An absent index shows the first child. With three children the valid range is 0 to 2, so 3 is
  // one past the end, and both it and -1 show nothing.
  const Case cases[] = {
      {"", kRed}, {" index: 1", kBlue}, {" index: 3", std::nullopt}, {" index: -1", std::nullopt}};
  for (const auto& c : cases) {
    // Expanding the children makes them fill the 40 by 40 window, so the pixel at its middle
    // belongs to whichever child is shown.
    BoxesDocument doc(std::string("IndexedStack key: i sizing: expand") + c.index +
                          "\n  ColoredBox color: \"#FFFF0000\"\n  ColoredBox color: \"#FF0000FF\"\n"
                          "  ColoredBox color: \"#FF00FF00\"\n",
                      {40, 40});
    const quillon::Color pixel = doc.picture().pixelAt(20, 20);
    if (c.shown) {
      EXPECT_EQ(pixel, *c.shown) << c.index;
    } else {
      EXPECT_EQ(pixel.alpha(), 0) << c.index;
    }
    EXPECT_EQ(doc.view<quillon::IndexedStack>("i")->clip, quillon::Clip::hardEdge);
  }
}

TEST(FlexElements, PositionedInPixelsAndInPercentOfTheStack) {
  BoxesDocument pixels(
      "Stack\n  Positioned key: p left: 10 top: 20\n    SizedBox key: c width: 5 height: 5\n", {300, 100});
  ASSERT_TRUE(pixels.view<quillon::Positioned>("p"));
  EXPECT_EQ(pixels.view<quillon::Positioned>("p")->position.left, 10);
  // Plain pixel values need no knowledge of the stack's size, so no layout builder is inserted.
  EXPECT_EQ(pixels.count<quillon::LayoutBuilder>(), 0);
  EXPECT_EQ(pixels.offset("c"), Offset(10, 20));

  BoxesDocument percent(
      "Stack\n  Positioned key: p left: 50% top: 5 height: 10vh\n    SizedBox key: c width: 5 height: 5\n",
      {300, 200});
  // A percentage is known only once the stack has its size, so the element is wrapped in a layout
  // builder, and the key is still found on the inner Positioned.
  EXPECT_EQ(percent.count<quillon::LayoutBuilder>(), 1);
  const auto* inner = percent.view<quillon::Positioned>("p");
  ASSERT_TRUE(inner);
  // 50% of the 300 width is 150, and 10vh of the 200 high window is 20.
  EXPECT_EQ(inner->position.left, 150);
  EXPECT_EQ(inner->position.top, 5);
  EXPECT_EQ(inner->position.height, 20);
  EXPECT_EQ(percent.offset("c"), Offset(150, 5));
  // The fixed height of 20 overrides the child's own 5, while the width, left open, stays 5.
  EXPECT_EQ(percent.size("c"), Size(5, 20));

  // The space inside "1 0px" makes it unreadable both as a length and as a number, hence two
  // reports. Only that side stays unset, and top still applies.
  BoxesCoercionLog log;
  BoxesDocument bad("Stack\n  Positioned key: p left: \"1 0px\" top: 4\n", {100, 100});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"left:TovikLength", "left:double"}));
  EXPECT_EQ(bad.view<quillon::Positioned>("p")->position.left, std::nullopt);
  EXPECT_EQ(bad.view<quillon::Positioned>("p")->position.top, 4);
}

TEST(FlexElements, ComposeTransformOrderAndParts) {
  // Without any parts there is no matrix at all, which differs from the identity matrix that an
  // unusable perspective gives below.
  EXPECT_EQ(composeTransform({}), std::nullopt);
  TovikTransformParts flip;
  flip.flipX = true;
  EXPECT_EQ(composeTransform(flip), quillon::Matrix4::scaling(-1, 1));
  // A uniform scale takes precedence, so scaleX is ignored and not multiplied in.
  TovikTransformParts scales;
  scales.scale = 2;
  scales.scaleX = 3;
  EXPECT_EQ(composeTransform(scales), quillon::Matrix4::scaling(2, 2));
  TovikTransformParts turn;
  // Only about a quarter turn, since 1.5708 is rounded, so the results are compared within 1e-4.
  turn.rotate = 1.5708;
  const Offset turned = composeTransform(turn)->transformPoint({1, 0});
  EXPECT_NEAR(turned.dx, 0, 1e-4);
  EXPECT_NEAR(turned.dy, 1, 1e-4) << "clockwise on a screen whose y grows downwards";
  // A distance of zero or less adds no perspective, which also avoids dividing by zero.
  for (double distance : {0.0, -5.0}) {
    TovikTransformParts flat;
    flat.perspective = distance;
    EXPECT_EQ(composeTransform(flat), quillon::Matrix4()) << distance;
  }
  TovikTransformParts all;
  all.translateX = 10;
  all.perspective = 100;
  all.scale = 2;
  all.flipY = true;
  quillon::Matrix4 expected = quillon::Matrix4::translation(10, 0);
  quillon::Matrix4 perspective;
  // The entry is minus one over the distance: -1 / 100 = -0.01.
  perspective.set(3, 2, -0.01);
  // Factors on the right act on a point first. The point (1, 1) is flipped to (1, -1), scaled to
  // (2, -2), left as it is by the perspective at depth 0, and moved to (12, -2).
  expected = expected * perspective * quillon::Matrix4::scaling(2, 2) * quillon::Matrix4::scaling(1, -1);
  EXPECT_EQ(composeTransform(all), expected) << "translate, perspective, scale, then flip, each on the right";
}

TEST(FlexElements, TransformViewsKeysAndBackfaces) {
  // With no transform parts set, the element yields its child alone.
  BoxesDocument none("Center\n  Transform key: t\n    SizedBox key: c width: 10 height: 10\n", {100, 100});
  EXPECT_EQ(none.count<quillon::Transform>(), 0);
  EXPECT_FALSE(none.keyed("t")) << "the child stands in and the key is dropped";

  BoxesDocument mirrored(
      "Center\n  Transform key: t flipX: true filterQuality: odd\n    SizedBox width: 10 height: 10\n",
      {100, 100});
  const auto* view = mirrored.view<quillon::Transform>("t");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->transform, quillon::Matrix4::scaling(-1, 1));
  EXPECT_EQ(view->alignment, quillon::Alignment::center());
  // The unknown quality "odd" becomes medium and does not stop the transform from being built.
  EXPECT_EQ(view->filterQuality, quillon::FilterQuality::medium);
  EXPECT_EQ(mirrored.count<BackfaceCulled>(), 0);

  // Builds a red 20 by 20 box in the middle of the window, turned by roughly half a circle. The
  // turn is about its centre, so the pixel at (50, 50) stays covered unless the back is culled.
  auto flipped = [](const char* backface) {
    return std::string("Center\n  Transform rotateY: 3.1416") + backface +
           "\n    ColoredBox color: \"#FFFF0000\"\n      SizedBox width: 20 height: 20\n";
  };
  BoxesDocument culled(flipped(" backface: false"), {100, 100});
  EXPECT_EQ(culled.count<BackfaceCulled>(), 1);
  EXPECT_EQ(culled.picture().pixelAt(50, 50).alpha(), 0) << "its back faces the viewer";
  // Without the attribute the back stays visible.
  BoxesDocument shown(flipped(""), {100, 100});
  EXPECT_EQ(shown.picture().pixelAt(50, 50), kRed);
}

TEST(FlexElements, BackfaceVisibleReadsTheTransformedZAxis) {
  EXPECT_TRUE(backfaceVisible(quillon::Matrix4()));
  EXPECT_FALSE(backfaceVisible(quillon::Matrix4::rotationY(3.1416)));
  // Edge on still counts as visible. The cosine of this double is about 6e-17, just above zero, so
  // the case sits right at the boundary.
  EXPECT_TRUE(backfaceVisible(quillon::Matrix4::rotationY(1.5707963267948966)));
  quillon::Matrix4 broken;
  // Comparisons with NaN are false, and a matrix whose depth cannot be judged must count as not
  // visible.
  broken.set(2, 2, std::nan(""));
  EXPECT_FALSE(backfaceVisible(broken));
}

// Add a new box or flex element's name here to have its registration checked: a builder must
// exist, answer to that same name and carry a parameter table.
TEST(FlexElements, EveryBoxAndFlexElementIsRegisteredWithItsTable) {
  const char* names[] = {"Container", "Padding", "Center", "Align", "SizedBox", "SizedBox.square", "SizedBox.expand",
                         "SizedBox.shrink", "ConstrainedBox", "FractionallySizedBox", "AspectRatio", "FittedBox",
                         "LimitedBox", "OverflowBox", "UnconstrainedBox", "IntrinsicWidth", "IntrinsicHeight",
                         "Baseline", "Offstage", "Opacity", "ColoredBox", "DecoratedBox", "ClipRRect", "Placeholder",
                         "Visibility", "Row", "Column", "Flex", "Wrap", "Stack", "IndexedStack", "Expanded",
                         "Flexible", "Spacer", "Positioned", "Transform"};
  for (const char* name : names) {
    TovikElementBuilderPtr builder = TovikRegister::defaultRegister().builderFor(name);
    // Stops before the null builder would be dereferenced, which also skips the names after it.
    ASSERT_TRUE(builder) << name;
    EXPECT_EQ(builder->elementName(), name);
    EXPECT_TRUE(builder->paramTable()) << name;
  }
  // These four carry data for the parent that lays them out, such as a flex share or a position,
  // so their builders must offer the parent data mixin.
  for (const char* name : {"Expanded", "Flexible", "Spacer", "Positioned"})
    EXPECT_TRUE(tovikBuilderHas<TovikParentDataMixin>(TovikRegister::defaultRegister().builderFor(name).get())) << name;
}

}  // namespace
}  // namespace tovik::render
