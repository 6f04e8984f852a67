/*
 * Tests how shape parameters become SVG paint attributes, number text, point lists and coordinate
 * spaces. Documents are parsed from short source strings, and their first element is handed to the
 * functions under test.
 */
#include "web/builders/svg_paint.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace svg_paint_test {

// Joins attributes in the map's iteration order, so the expectations pin order as well as values.
std::string paintAttributes(const SvgPaint& paint) {
  AttributeMap attributes;
  paint.applyTo(attributes);
  std::string out;
  for (const auto& [name, value] : attributes) out += (out.empty() ? "" : "; ") + name + "=" + value;
  return out;
}

language::TovikValue svgList(std::vector<language::TovikValue> items) {
  return language::TovikValue::list(std::move(items));
}

TEST(SvgPaint, ColourFillsSolidsAndStrokesLines) {
  testing::Doc solid("Shape color: red\n");
  EXPECT_EQ(paintAttributes(SvgPaint::of(solid.first())), "fill=red");
  EXPECT_EQ(paintAttributes(SvgPaint::of(solid.first(), ColorMeans::stroke)),
            "fill=none; stroke=red; stroke-width=1; vector-effect=non-scaling-stroke");
  // A stroke width with no colour gives an unfilled black line. The miter join is left out of the
  // result, while the round cap is written.
  testing::Doc bare("Shape strokeWidth: 2 cap: round join: miter\n");
  EXPECT_EQ(
      paintAttributes(SvgPaint::of(bare.first())),
      "fill=none; stroke=#000000; stroke-width=2; vector-effect=non-scaling-stroke; stroke-linecap=round");
  // With no stroke colour given, the stroke takes the fill's blue.
  testing::Doc filled("Shape strokeWidth: 2 fill: blue join: bevel\n");
  EXPECT_EQ(
      paintAttributes(SvgPaint::of(filled.first())),
      "fill=blue; stroke=blue; stroke-width=2; vector-effect=non-scaling-stroke; stroke-linejoin=bevel");
  // The draw fraction is clamped to the range 0 to 1.
  EXPECT_EQ(SvgPaint::of(testing::Doc("Shape draw: 1.5\n").first()).draw, 1);
  EXPECT_EQ(SvgPaint::of(testing::Doc("Shape draw: -1\n").first()).draw, 0);
}

TEST(SvgPaint, NumbersPointsAndSpaces) {
  // Numbers are rounded to four decimals and trailing zeros dropped. A tiny negative keeps its
  // sign as "-0", a true negative zero prints "0", and infinity falls back to "0".
  EXPECT_EQ(svgNum(2.0), "2");
  EXPECT_EQ(svgNum(0.123456), "0.1235");
  EXPECT_EQ(svgNum(1.50), "1.5");
  EXPECT_EQ(svgNum(0.00001), "0");
  EXPECT_EQ(svgNum(-0.00001), "-0");
  EXPECT_EQ(svgNum(-0.0), "0");
  EXPECT_EQ(svgNum(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(svgNum(1.0 / 3), "0.3333");

  // A pair with a non-numeric half is dropped whole.
  auto pairs = svgList({svgList({0, 0}), svgList({0.5, "x"}), svgList({1, 1})});
  EXPECT_EQ(pointListOfParam(pairs), (std::vector<SvgPoint>{{0, 0}, {1, 1}}));
  // Flat numbers are read in twos, so the fifth is left over.
  EXPECT_EQ(pointListOfParam(svgList({1, 2, 3, 4, 5})).size(), 2u);
  EXPECT_TRUE(pointListOfParam(language::TovikValue(3)).empty());
  EXPECT_EQ(numListOfParam(svgList({1, "a", 2.5})), (std::vector<double>{1, 2.5}));

  // Unit coordinates are scaled by the space: 0.5 * 100 is 50 and 0.25 * 50 is 12.5.
  EXPECT_EQ(svgPointsAttr({{0, 1}, {0.5, 0.25}}, SvgCoordSpace{100, 50}), "0,50 50,12.5");
  EXPECT_EQ((SvgCoordSpace{1, 50}).viewBox(), "0 0 1 50");

  // Equal values have no range to divide by and all land on y = 1, the bottom edge.
  testing::Doc series("Shape values: [2, 2, 2]\n");
  EXPECT_EQ(resolvePointsParam(series.first()), (std::vector<SvgPoint>{{0, 1}, {0.5, 1}, {1, 1}}));
  // One value cannot be spread along x, so there are no points.
  testing::Doc single("Shape values: [4]\n");
  EXPECT_TRUE(resolvePointsParam(single.first()).empty());
  // The smallest value maps to y = 1 and the largest to 0, because SVG's y axis points down.
  testing::Doc spread("Shape values: [1, 3]\n");
  EXPECT_EQ(resolvePointsParam(spread.first()), (std::vector<SvgPoint>{{0, 1}, {1, 0}}));
  // A zero width becomes 1, while the height of 50 is kept.
  testing::Doc box("Shape viewBox: [0, 50]\n");
  EXPECT_EQ(SvgCoordSpace::of(box.first()), (SvgCoordSpace{1, 50}));
  EXPECT_EQ(SvgCoordSpace::of(series.first()), SvgCoordSpace{});
}

}  // namespace svg_paint_test
}  // namespace tovik::web
