#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "language/parser/tovik_element_parser.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/box_constraints.h"
#include "render/builders/components/tovik_coord_space.h"
#include "render/builders/components/tovik_paint_props.h"
#include "render/builders/components/tovik_path_parser.h"
#include "render/builders/components/tovik_primitive_component.h"
#include "render/builders/components/tovik_primitive_shapes.h"
#include "render/builders/components/tovik_stroke_trim.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/canvas/tovik_edge_insets.h"

namespace tovik::render {
namespace {

namespace canvas_paint_test {

// The params of the document's first element.
TovikParamsPtr paramsOf(const std::string& document) {
  static std::vector<language::TovikRootElementPtr> kept;
  kept.push_back(language::TovikElementParser::fromString(document));
  mountTovikElement(*kept.back()->children.at(0));
  return TovikParams::fromElement(*kept.back()->children.at(0));
}

const TovikCoordSpace kHundred = TovikCoordSpace::relative({0, 0}, {100, 100});

std::vector<quillon::Offset> endPoints(const quillon::Path& path) {
  std::vector<quillon::Offset> points;
  for (const quillon::Path::Segment& s : path.segments()) {
    if (s.verb == quillon::Path::Verb::close) continue;
    points.push_back(s.verb == quillon::Path::Verb::cubic ? s.p3 : s.p1);
  }
  return points;
}

int cubicCount(const quillon::Path& path) {
  int n = 0;
  for (const quillon::Path::Segment& s : path.segments()) n += s.verb == quillon::Path::Verb::cubic;
  return n;
}

}  // namespace canvas_paint_test

using canvas_paint_test::endPoints;
using canvas_paint_test::kHundred;
using canvas_paint_test::paramsOf;

TEST(CanvasEdgeInsets, AddsSideBySideAndDeflatesConstraints) {
  const TovikEdgeInsets sum = TovikEdgeInsets::all(2) + TovikEdgeInsets::all(3);
  EXPECT_EQ(sum, TovikEdgeInsets::all(5));
  EXPECT_EQ(sum.offset(), quillon::Offset(5, 5));
  const quillon::BoxConstraints d = TovikEdgeInsets{10, 5, 2, 2}.deflate({10, 200, 0, 3});
  EXPECT_EQ(d.minWidth, 0);
  EXPECT_EQ(d.maxWidth, 185);
  EXPECT_EQ(d.maxHeight, 0) << "never below the new minimum";
}

TEST(CanvasPaintProps, ColourGradientAndStrokeRules) {
  const quillon::Rect area = quillon::Rect::fromLTWH(0, 0, 100, 50);
  TovikPaintProps rect = TovikPaintProps::of(*paramsOf("*Rect color: \"#FFFF0000\"\n"));
  EXPECT_TRUE(rect.fillPaint(area));
  EXPECT_FALSE(rect.strokePaint(area)) << "colour means fill";

  TovikPaintProps line = TovikPaintProps::of(*paramsOf("*Line color: \"#FFFF0000\"\n"), TovikColorMeans::stroke);
  ASSERT_TRUE(line.strokePaint(area));
  EXPECT_EQ(line.strokePaint(area)->strokeWidth, 1) << "a colour alone strokes one pixel";
  EXPECT_FALSE(line.fillPaint(area));

  TovikPaintProps black = TovikPaintProps::of(*paramsOf("*Rect strokeWidth: 3\n"));
  ASSERT_TRUE(black.strokePaint(area));
  EXPECT_EQ(black.strokePaint(area)->color, quillon::colors::black);
  EXPECT_FALSE(TovikPaintProps::of(*paramsOf("*Rect strokeWidth: 0\n")).hasStroke());

  TovikPaintProps both = TovikPaintProps::of(
      *paramsOf("*Rect fill: \"#FFFF0000\" stroke: \"#FFFF0000\" gradientFrom: \"#FF000000\" gradientTo: \"#FFFFFFFF\"\n"));
  EXPECT_TRUE(both.fillPaint(area)->shader) << "the gradient wins over the fill colour";
  EXPECT_FALSE(both.strokePaint(area)->shader) << "the stroke colour wins over the gradient";
  EXPECT_EQ(both.strokePaint(area)->color, quillon::Color(0xFFFF0000));

  EXPECT_FALSE(TovikPaintProps::of(*paramsOf("*Rect gradientFrom: \"#FF000000\"\n")).fillPaint(area));
}

TEST(CanvasPaintProps, NamesAndClamps) {
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect draw: 1.5\n")).draw, 1);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect draw: -0.2\n")).draw, 0);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect cap: \"ROUND\"\n")).cap, quillon::StrokeCap::butt);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect cap: \"round\"\n")).cap, quillon::StrokeCap::round);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect blendMode: \"nonsense\"\n")).blendMode, quillon::BlendMode::src);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect\n")).blendMode, quillon::BlendMode::srcOver);
  EXPECT_EQ(TovikPaintProps::of(*paramsOf("*Rect blendMode: \"multiply\"\n")).blendMode, quillon::BlendMode::multiply);
}

TEST(CanvasPaintProps, GradientRunsAcrossTheArea) {
  const quillon::Gradient across = tovikAngledGradient(quillon::Rect::fromLTWH(0, 0, 100, 50), 0,
                                                       quillon::colors::black, quillon::colors::white);
  EXPECT_NEAR(across.from.dx, 0, 1e-9);
  EXPECT_NEAR(across.to.dx, 100, 1e-9);
  EXPECT_NEAR(across.from.dy, 25, 1e-9);
  const quillon::Gradient down = tovikAngledGradient(quillon::Rect::fromLTWH(0, 0, 100, 50), 90,
                                                     quillon::colors::black, quillon::colors::white);
  EXPECT_NEAR(down.from.dy, 0, 1e-9);
  EXPECT_NEAR(down.to.dy, 50, 1e-9);
}

TEST(CanvasCoordSpace, ViewBoxUnitsAndRadii) {
  const quillon::Size size{200, 100};
  EXPECT_EQ(TovikCoordSpace::of(*paramsOf("*Rect viewBox: [100, 50]\n"), {0, 0}, size).point(50, 25),
            quillon::Offset(100, 50));
  EXPECT_EQ(TovikCoordSpace::of(*paramsOf("*Rect viewBox: [[100, 50]]\n"), {0, 0}, size).point(50, 25),
            quillon::Offset(100, 50));
  const TovikCoordSpace zero = TovikCoordSpace::of(*paramsOf("*Rect viewBox: [0, 50]\n"), {0, 0}, size);
  EXPECT_EQ(zero.viewBoxWidth, 1);
  EXPECT_EQ(zero.viewBoxHeight, 50);
  EXPECT_EQ(TovikCoordSpace::of(*paramsOf("*Rect units: \"px\" viewBox: [5, 5]\n"), {3, 4}, size).point(10, 10),
            quillon::Offset(13, 14));
  EXPECT_EQ(TovikCoordSpace::of(*paramsOf("*Rect\n"), {0, 0}, size).radius(0.5), 50);
  EXPECT_EQ(TovikCoordSpace::of(*paramsOf("*Rect viewBox: [10, 10]\n"), {0, 0}, size).radius(0.5), 50);
}

TEST(CanvasCoordSpace, PointAndNumberLists) {
  using language::TovikValue;
  auto list = [](std::vector<TovikValue> items) { return TovikValue::list(std::move(items)); };
  EXPECT_EQ(pointListOfParam(list({1, 2, 3})), (std::vector<quillon::Offset>{{1, 2}}));
  EXPECT_EQ(pointListOfParam(list({list({1, 2}), list({3}), list({"a", 4}), list({5, 6, 7})})),
            (std::vector<quillon::Offset>{{1, 2}, {5, 6}}));
  EXPECT_TRUE(pointListOfParam(TovikValue(4)).empty());
  EXPECT_EQ(numListOfParam(list({1, "x", 2.5})), (std::vector<double>{1, 2.5}));
}

TEST(CanvasPathSyntax, Tokens) {
  auto numbers = [](const char* text) {
    std::vector<double> out;
    for (const TovikPathToken& t : tokenizeTovikPath(text)) {
      if (t.isNumber) out.push_back(t.number);
    }
    return out;
  };
  EXPECT_EQ(numbers("10-5"), (std::vector<double>{10, -5}));
  EXPECT_EQ(numbers("0.5.5"), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(numbers("1e2"), (std::vector<double>{100}));
  EXPECT_EQ(numbers("00"), (std::vector<double>{0}));
  EXPECT_EQ(tokenizeTovikPath("M1 S2").size(), 3u) << "S is not a command here";
}

TEST(CanvasPathSyntax, Commands) {
  struct Case {
    const char* d;
    std::vector<quillon::Offset> points;
  };
  const Case cases[] = {
      {"M0 0 L1 1", {{0, 0}, {100, 100}}},
      {"M0,0 1,1", {{0, 0}, {100, 100}}},
      {"m 0.1 0.1 l 0.2 0 l 0 0.2 z", {{10, 10}, {30, 10}, {30, 30}}},
      {"M0 0 H1 V1 H0 Z", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {"M0 0 L 0.5", {{0, 0}, {50, 0}}},
      {"M0 0 S 1 1 2 2", {{0, 0}, {100, 100}, {200, 200}}},
      {"M0 0 Z 5 5", {{0, 0}}},
      {"M0 0 A 0 0.5 0 0 1 1 1", {{0, 0}, {100, 100}}},
      {"M0.5 0.5 A 0.2 0.2 0 0 1 0.5 0.5", {{50, 50}}},
      {"M0 0 C 0 1 1 1 1 0", {{0, 0}, {100, 0}}},
      {"M0 0 Q 0.5 1 1 0 q 0 0 0.5 0", {{0, 0}, {100, 0}, {150, 0}}},
      {"M0 0 L 1 1 1e999 0 M 0.5 0.5", {{0, 0}, {100, 100}, {50, 50}}},
  };
  for (const Case& c : cases) {
    const quillon::Path path = parseTovikPath(c.d, kHundred);
    const std::vector<quillon::Offset> got = endPoints(path);
    ASSERT_EQ(got.size(), c.points.size()) << c.d;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].dx, c.points[i].dx, 1e-9) << c.d << " point " << i;
      EXPECT_NEAR(got[i].dy, c.points[i].dy, 1e-9) << c.d << " point " << i;
    }
  }
  const TovikCoordSpace pixels{{0, 0}, {300, 300}, true};
  EXPECT_EQ(endPoints(parseTovikPath("M10 10 L 20 10", pixels)), (std::vector<quillon::Offset>{{10, 10}, {20, 10}}));
}

TEST(CanvasPathSyntax, ArcsAreCutIntoQuarterTurns) {
  using canvas_paint_test::cubicCount;
  EXPECT_EQ(cubicCount(parseTovikPath("M1 0.5 A 0.5 0.5 0 0 1 0.5 1", kHundred)), 1);
  EXPECT_EQ(cubicCount(parseTovikPath("M0 0.5 A 0.5 0.5 0 0 1 1 0.5", kHundred)), 2);
  EXPECT_EQ(cubicCount(parseTovikPath("M1 0.5 A 0.5 0.5 0 1 1 1 0.4999", kHundred)), 4);
  // Radii too small for the end points grow until they just reach them: half an ellipse.
  const quillon::Path half = parseTovikPath("M0 0 A 0.1 0.1 0 0 1 1 0", kHundred);
  ASSERT_EQ(cubicCount(half), 2);
  EXPECT_NEAR(std::abs(half.segments()[1].p3.dy), 50, 1e-6);
  EXPECT_NEAR(half.segments()[2].p3.dx, 100, 1e-6);
}

TEST(CanvasStrokeTrim, CutsTheOutlineAndMeasuresOncePerGeometry) {
  TovikStrokeTrim trim;
  int built = 0;
  auto rect = [&] {
    ++built;
    quillon::Path p;
    p.addRect(quillon::Rect::fromLTWH(0, 0, 100, 50));
    return p;
  };
  const TovikStrokeTrimKey key{"rect", {0, 0, 100, 50}};
  std::optional<quillon::Path> half = trim.path(key, rect, 0.5);
  ASSERT_TRUE(half);
  double drawn = 0;
  for (const quillon::PathMetric& m : quillon::computeMetrics(*half)) drawn += m.length();
  EXPECT_NEAR(drawn, 150, 1e-6);
  EXPECT_TRUE(trim.path(key, rect, 0.25));
  EXPECT_EQ(built, 1);
  EXPECT_EQ(trim.measureCount(), 1);
  EXPECT_FALSE(trim.path(key, rect, 0));
  EXPECT_FALSE(trim.path(key, rect, 1)) << "a whole stroke needs no trim";
  EXPECT_TRUE(trim.path({"rect", {0, 0, 10, 10}}, rect, 0.5));
  EXPECT_EQ(trim.measureCount(), 2);
}

TEST(CanvasPrimitives, AdaptiveSizeAndPointSeries) {
  EXPECT_EQ(adaptivePrimitiveSize(quillon::BoxConstraints(), -1, -1), quillon::Size(100, 100));
  EXPECT_EQ(adaptivePrimitiveSize(quillon::BoxConstraints::loose({300, 40}), -1, 20), quillon::Size(300, 20));
  EXPECT_EQ(adaptivePrimitiveSize(quillon::BoxConstraints::tight({30, 30}), 10, 10), quillon::Size(30, 30));

  TovikPoints flat(paramsOf("*Points values: [5, 5, 5]\n"));
  EXPECT_EQ(flat.resolvePoints(), (std::vector<quillon::Offset>{{0, 1}, {0.5, 1}, {1, 1}}));
  TovikPoints spread(paramsOf("*Points values: [0, 10, 5]\n"));
  EXPECT_EQ(spread.resolvePoints(), (std::vector<quillon::Offset>{{0, 1}, {0.5, 0}, {1, 0.5}}));
  TovikPoints one(paramsOf("*Points values: [3]\n"));
  EXPECT_TRUE(one.resolvePoints().empty());
}

}  // namespace
}  // namespace tovik::render
