/*
 * Checks the SVG that shape elements compile into, by tag, path data and attributes. A single
 * element is compiled as its own paint root, and its shapes are the children of the resulting svg
 * node; a null svg means there was nothing to draw. Without a view box the coordinates run from 0
 * to 1, which is why centres and radii of 0.5 keep coming back. The last test compiles a whole
 * page instead, since live updates show only in the generated script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace paint_shapes_test {

// A visible placeholder for a missing attribute keeps it apart from an empty one and lets a test
// expect its absence.
std::string shapeAttr(const WebNode& node, const std::string& name) {
  const std::string* value = node.attributes.find(name);
  return value ? *value : "<none>";
}

std::string shapeStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// The svg of one shape element compiled as a paint root.
struct Drawn {
  explicit Drawn(const std::string& text) : doc(text) { svg = compiler.compileElement(doc.first()); }
  // Call this only when svg is not null, as the pointer is not checked here; a wrong index throws.
  const WebNode& shape(std::size_t index = 0) const { return *svg->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr svg;
};

// An arc starts at the top, (0.5, 0), and its value is a share of the full turn: 0.25 ends at (1,
// 0.5). Past half a turn the first of the two path flags becomes 1, as for 0.75. A negative sweep
// sets the second flag to 0 and ends on the left. A full turn has to be a circle, because an SVG
// arc whose ends meet draws nothing.
TEST(PaintShapes, ArcPathsForWedgesRingsAndPies) {
  struct Case {
    const char* document;
    const char* tag;
    const char* d;
  };
  const std::vector<Case> cases = {
      // A quarter from the top, clockwise, filled and closed.
      {"*Arc value: 0.25 color: red\n", "path", "M 0.5 0 A 0.5 0.5 0 0 1 1 0.5 Z"},
      {"*Arc value: 0.25 useCenter: true color: red\n", "path", "M 0.5 0.5 L 0.5 0 A 0.5 0.5 0 0 1 1 0.5 Z"},
      {"*Arc sweep: -90 color: red\n", "path", "M 0.5 0 A 0.5 0.5 0 0 0 0 0.5 Z"},
      {"*Arc value: 0.75 color: red\n", "path", "M 0.5 0 A 0.5 0.5 0 1 1 0 0.5 Z"},
      // A ring is stroked and left open.
      {"*Arc value: 0.5 strokeWidth: 4 color: red\n", "path", "M 0.5 0 A 0.5 0.5 0 0 1 0.5 1"},
      {"*Arc value: 1 color: red\n", "circle", "<none>"},
  };
  for (const auto& entry : cases) {
    Drawn arc(entry.document);
    ASSERT_TRUE(arc.svg) << entry.document;
    EXPECT_EQ(arc.shape().tag, entry.tag) << entry.document;
    EXPECT_EQ(shapeAttr(arc.shape(), "d"), entry.d) << entry.document;
  }
  Drawn ring("*Arc value: 0.5 strokeWidth: 4 color: red\n");
  EXPECT_EQ(shapeAttr(ring.shape(), "stroke-width"), "4");
  EXPECT_EQ(shapeAttr(ring.shape(), "fill"), "none");
  // An arc of zero length gives no svg at all, not an empty one.
  EXPECT_FALSE(Drawn("*Arc value: 0\n").svg);
}

// The radius is half of the shorter side, so a 200 by 100 box gives 50 around the centre (100,
// 50). A quarter turn then runs from (100, 0) to (150, 50).
TEST(PaintShapes, ArcInAWideViewBoxKeepsItsRadiusRound) {
  Drawn arc("*Arc value: 0.25 color: red viewBox: [200, 100]\n");
  ASSERT_TRUE(arc.svg);
  EXPECT_EQ(shapeAttr(*arc.svg, "viewBox"), "0 0 200 100");
  EXPECT_EQ(shapeAttr(arc.shape(), "d"), "M 100 0 A 50 50 0 0 1 150 50 Z");
}

// With the aspect ratio set to none, the unit box stretches to the element and a plain radius
// would become an oval. The radii are therefore styles scaled by two custom properties, which
// default to 1 when nothing has set them.
TEST(PaintShapes, CirclesAreRoundDotsThatAskForTheAspectFix) {
  Drawn circle("*Circle\n");
  ASSERT_TRUE(circle.svg);
  EXPECT_EQ(shapeAttr(*circle.svg, "data-tovik-aspect"), "1 1");
  EXPECT_EQ(shapeAttr(*circle.svg, "preserveAspectRatio"), "none");
  const WebNode& dot = circle.shape();
  EXPECT_EQ(dot.tag, "ellipse");
  EXPECT_EQ(shapeAttr(dot, "cx"), "0.5");
  EXPECT_EQ(shapeAttr(dot, "fill"), "none");
  EXPECT_EQ(shapeAttr(dot, "stroke"), "<none>");
  EXPECT_EQ(shapeStyle(dot, "rx"), "calc(var(--rkx, 1) * 0.5px)");
  EXPECT_EQ(shapeStyle(dot, "ry"), "calc(var(--rky, 1) * 0.5px)");
}

TEST(PaintShapes, LinesPolygonsAndPaths) {
  Drawn line("*Line color: blue\n");
  ASSERT_TRUE(line.svg);
  EXPECT_EQ(shapeAttr(line.shape(), "x2"), "1");
  EXPECT_EQ(shapeAttr(line.shape(), "stroke-width"), "1");
  // A line has no area to fill, so without a colour there is nothing to show and no svg is made.
  EXPECT_FALSE(Drawn("*Line\n").svg);

  // One point makes no outline. Two are enough for an open shape, which needs a polyline because a
  // polygon always closes itself.
  EXPECT_FALSE(Drawn("*Polygon points: [[0, 0]]\n").svg);
  Drawn open("*Polygon points: [[0, 0], [1, 1]] closed: false\n");
  EXPECT_EQ(open.shape().tag, "polyline");

  Drawn path("*Path d: \"M 0 0 L 10 10\" fillRule: evenOdd color: red viewBox: [20, 20]\n");
  EXPECT_EQ(shapeAttr(path.shape(), "d"), "M 0 0 L 10 10");
  EXPECT_EQ(shapeAttr(path.shape(), "fill-rule"), "evenodd");
}

TEST(PaintShapes, PointSeriesDrawLinesAndAreas) {
  Drawn line("*Points values: [1, 2, 3] color: red\n");
  ASSERT_EQ(line.svg->children.size(), 1u);
  EXPECT_EQ(line.shape().tag, "polyline");
  EXPECT_EQ(shapeAttr(line.shape(), "fill"), "none");

  // An area is two shapes, the translucent fill first and the line second, because later SVG
  // siblings are painted on top.
  Drawn area("*Points values: [1, 2, 3] mode: area color: \"#ff0000\"\n");
  ASSERT_EQ(area.svg->children.size(), 2u);
  EXPECT_EQ(area.shape(0).tag, "path");
  EXPECT_EQ(shapeAttr(area.shape(0), "stroke"), "none");
  EXPECT_NE(shapeAttr(area.shape(0), "fill").find("0.18"), std::string::npos);
  EXPECT_EQ(shapeAttr(area.shape(0), "d").substr(0, 2), "M ");
  EXPECT_EQ(area.shape(1).tag, "polyline");
}

// The button assigns both variables, so the shapes can change after the page has loaded. The
// script must then carry a call for the area, its outline, the arc and the partly drawn stroke.
TEST(PaintShapes, LiveSeriesArcsAndStrokesAreWired) {
  language::TovikRootElementPtr root = language::TovikElementParser::fromString(
      "Column @series: [1, 2] @turn: 0.25\n  *Points values: $series mode: area color: red\n  *Arc value: "
      "$turn "
      "color: red strokeWidth: 2 draw: 0.5\n  TextButton onPressed: (){series = [2, 1]; turn = 0.5}\n    "
      "Text "
      "\"go\"\n");
  WebCompiler compiler{WebCompilerSettings{}};
  RenderPlan plan = compiler.compileToPlan(*root);
  EXPECT_NE(plan.script.find("R$svg.area("), std::string::npos) << plan.script;
  EXPECT_NE(plan.script.find("R$svg.poly("), std::string::npos);
  EXPECT_NE(plan.script.find("R$svg.arc("), std::string::npos);
  EXPECT_NE(plan.script.find("R$svg.dash("), std::string::npos);
}

}  // namespace paint_shapes_test
}  // namespace tovik::web
