/*
 * Checks how border, radius, shape and decoration objects written as document text become values,
 * and how dashed outlines are measured. Each test parses a line or a small document, takes an
 * object out by name and gives it to a parser, then compares the result with a value built by
 * hand. Unknown kinds and words fall back to defaults, and a report callback shows which bad
 * values are announced. The last test needs no document and works on the dash geometry directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using quillon::BorderRadius;
using quillon::BorderSide;
using quillon::BorderStyle;
using quillon::Color;
using quillon::Radius;
using testing::objectLine;
using testing::ValuesDocument;

// Collects the key of every reported value. The function captures this, so a copied or moved
// Reports would still write to the first one's keys. Parsers get a pointer to the function, so a
// Reports is declared before the object that uses it.
struct Reports {
  std::vector<std::string> keys;
  TovikValueReportFunction function = [this](const std::string& key, const std::string&, const TovikValue&) {
    keys.push_back(key);
  };
};

TEST(ValuesBorders, RadiusAndBorderRadiusKinds) {
  EXPECT_EQ(TovikValueParser::parseRadius(objectLine("#r circular 6").object("r")), Radius::circular(6));
  EXPECT_EQ(TovikValueParser::parseRadius(objectLine("#r elliptical x:4 y:2").object("r")), (Radius{4, 2}));
  // A kind that is not known gives zero, even with a number after it.
  EXPECT_EQ(TovikValueParser::parseRadius(objectLine("#r oval 6").object("r")), Radius::zero());

  const Radius r8 = Radius::circular(8);
  const Radius z = Radius::zero();
  // One side name sets two corners: vertical top:8 fills the first two, while horizontal left:8
  // fills the first and the last. The final two cases have no usable kind, the one for want of a
  // name and the other because names are case-sensitive, so both give zero.
  struct Case {
    const char* line;
    BorderRadius expected;  // topLeft, topRight, bottomRight, bottomLeft
  };
  const Case cases[] = {
      {"#borderRadius circular 12", BorderRadius::circular(12)},
      {"#borderRadius all radius:12", BorderRadius::circular(12)},
      {"#borderRadius vertical top:8", {r8, r8, z, z}},
      {"#borderRadius horizontal left:8", {r8, z, z, r8}},
      {"#borderRadius only topLeft:8", {r8, z, z, z}},
      {"#borderRadius only bottomRight:8", {z, z, r8, z}},
      {"#borderRadius 12", BorderRadius::zero()},
      {"#borderRadius Circular 12", BorderRadius::zero()},
  };
  for (const Case& c : cases) {
    Reports reports;
    auto doc = objectLine(c.line);
    EXPECT_EQ(TovikValueParser::parseBorderRadius(doc.object("borderRadius", &reports.function)), c.expected)
        << c.line;
    // An unknown kind falls back silently; the report is for a value that cannot be read, as with
    // radius:big below.
    EXPECT_TRUE(reports.keys.empty()) << c.line;
  }
  // The radius may also be a nested object, which allows an elliptical corner where the attribute
  // form gives a circular one.
  ValuesDocument nested("  #borderRadius all\n    #radius elliptical x:20 y:10\n");
  EXPECT_EQ(TovikValueParser::parseBorderRadius(nested.object("borderRadius")),
            (BorderRadius{{20, 10}, {20, 10}, {20, 10}, {20, 10}}));
  Reports reports;
  auto bad = objectLine("#borderRadius all radius:big");
  EXPECT_EQ(TovikValueParser::parseBorderRadius(bad.object("borderRadius", &reports.function)),
            BorderRadius::zero());
  EXPECT_EQ(reports.keys, std::vector<std::string>{"radius"});
}

TEST(ValuesBorders, SidesAndBoxBorders) {
  // What an empty #side means: black, 1 wide, solid, with strokeAlign -1. Later expectations copy
  // it and change the width.
  const BorderSide plain{quillon::colors::black, 1, BorderStyle::solid, -1};
  EXPECT_EQ(TovikValueParser::parseBorderSide(objectLine("#side").object("side")), plain);
  // Six colour digits get full alpha, so #FF0000 becomes 0xFFFF0000.
  EXPECT_EQ(TovikValueParser::parseBorderSide(
                objectLine("#side color:#FF0000 width:3 style:none strokeAlign:0").object("side")),
            (BorderSide{Color(0xFFFF0000), 3, BorderStyle::none, 0}));
  // A dash has no BorderStyle of its own here: "dashed" parses as solid, and the dashes are picked
  // up by parseDecoration.
  EXPECT_EQ(TovikValueParser::parseBorderStyle("dotted"), BorderStyle::solid);
  EXPECT_EQ(TovikValueParser::parseBorderStyle("dashed"), BorderStyle::solid);
  EXPECT_EQ(TovikValueParser::parseBorderStyle("none"), BorderStyle::none);

  const BorderSide none = BorderSide::none();
  ValuesDocument symmetric("  #border symmetric\n    #vertical width:2\n");
  auto sym = TovikValueParser::parseBoxBorder(symmetric.object("border"));
  BorderSide two = plain;
  two.width = 2;
  // Border lists its sides as top, right, bottom, left. The vertical side goes to right and left,
  // and the horizontal one, not written, stays none.
  EXPECT_EQ(sym.resolve(quillon::TextDirection::ltr), (quillon::Border{none, two, none, two}));

  ValuesDocument directional("  #border directional\n    #start width:2\n");
  auto dir = TovikValueParser::parseBoxBorder(directional.object("border"));
  // start depends on the text direction: it is the left side in ltr and the right side in rtl, so
  // the parsed border has to be resolved before it can be compared.
  EXPECT_EQ(dir.resolve(quillon::TextDirection::ltr), (quillon::Border{none, none, none, two}));
  EXPECT_EQ(dir.resolve(quillon::TextDirection::rtl), (quillon::Border{none, two, none, none}));

  ValuesDocument fromSide("  #border fromBorderSide\n    #side width:2\n");
  EXPECT_EQ(TovikValueParser::parseBoxBorder(fromSide.object("border")).resolve(quillon::TextDirection::ltr),
            quillon::Border::all(two));
  ValuesDocument ltrb("  #border fromLTRB\n    #top style:dashed\n");
  // A side that is written gets the plain defaults for what it leaves out; a side that is not
  // written is none.
  EXPECT_EQ(TovikValueParser::parseBoxBorder(ltrb.object("border")).resolve(quillon::TextDirection::ltr),
            (quillon::Border{plain, none, none, none}));
  auto dotted = objectLine("#border style:dotted width:3");
  BorderSide three = plain;
  three.width = 3;
  // A border without a kind applies its attributes to all four sides.
  EXPECT_EQ(TovikValueParser::parseBoxBorder(dotted.object("border")).resolve(quillon::TextDirection::ltr),
            quillon::Border::all(three));
}

TEST(ValuesBorders, OutlinedShapes) {
  auto oval = TovikValueParser::parseOutlinedBorder(objectLine("#shape oval width:3").object("shape"));
  // The whole value equals the default, so width:3 is dropped along with the unknown kind, and the
  // default shape is a circle.
  EXPECT_EQ(oval, TovikOutlinedBorder{});
  EXPECT_EQ(oval.shape, TovikOutlinedShape::circle);

  ValuesDocument rounded("  #shape rounded\n    #borderRadius circular 8\n    #side width:2\n");
  auto r = TovikValueParser::parseOutlinedBorder(rounded.object("shape"));
  EXPECT_EQ(r.shape, TovikOutlinedShape::rounded);
  EXPECT_EQ(r.borderRadius, BorderRadius::circular(8));
  EXPECT_EQ(r.side.width, 2);

  auto star =
      TovikValueParser::parseOutlinedBorder(objectLine("#shape star points:6 rotation:90").object("shape"));
  EXPECT_EQ(star.shape, TovikOutlinedShape::star);
  EXPECT_EQ(star.points, 6);
  // Rotation is written in degrees and kept in radians: 90 becomes pi / 2.
  EXPECT_DOUBLE_EQ(star.rotation, std::numbers::pi / 2);
  EXPECT_EQ(star.innerRadiusRatio, 0.4);
  EXPECT_EQ(star.side, BorderSide::none());

  auto circle =
      TovikValueParser::parseOutlinedBorder(objectLine("#shape circle eccentricity:0.5").object("shape"));
  EXPECT_EQ(circle.eccentricity, 0.5);
  EXPECT_EQ(TovikValueParser::parseOutlinedBorder(objectLine("#shape stadium").object("shape")).shape,
            TovikOutlinedShape::stadium);

  EXPECT_EQ(TovikValueParser::parseBoxShape("circle"), quillon::BoxShape::circle);
  // Words must match in case too; "Circle" gives the rectangle and "front" the background
  // position.
  EXPECT_EQ(TovikValueParser::parseBoxShape("Circle"), quillon::BoxShape::rectangle);
  EXPECT_EQ(TovikValueParser::parseDecorationPosition("foreground"),
            TovikValueParser::DecorationPosition::foreground);
  EXPECT_EQ(TovikValueParser::parseDecorationPosition("front"),
            TovikValueParser::DecorationPosition::background);
}

TEST(ValuesBorders, DecorationsWithAndWithoutDashes) {
  ValuesDocument dashed(
      "  #decoration color:#FFFFFF\n"
      "    #borderRadius circular 8\n"
      "    #border style:dashed color:#888888 width:2 dashLength:6 dashGap:4\n");
  auto value = TovikValueParser::parseDecoration(dashed.object("decoration"));
  // A uniform dashed border changes the result's type. The assert comes first because std::get
  // would throw on the other alternative.
  ASSERT_TRUE(std::holds_alternative<TovikDashedDecoration>(value));
  const auto& d = std::get<TovikDashedDecoration>(value);
  EXPECT_EQ(d.side.color, Color(0xFF888888));
  EXPECT_EQ(d.side.width, 2);
  EXPECT_EQ(d.dashLength, 6);
  EXPECT_EQ(d.gapLength, 4);
  EXPECT_EQ(d.borderRadius, BorderRadius::circular(8));
  // The border has moved to the dashed side, so the inner decoration holds none and no solid line
  // is painted under the dashes.
  EXPECT_EQ(d.inner.border, std::nullopt);
  EXPECT_EQ(d.inner.color, quillon::colors::white);

  ValuesDocument fromSide("  #decoration\n    #border fromBorderSide\n      #side style:dashed\n");
  auto sideValue = TovikValueParser::parseDecoration(fromSide.object("decoration"));
  ASSERT_TRUE(std::holds_alternative<TovikDashedDecoration>(sideValue));
  // Dash and gap default to 4 and 3 when not written.
  EXPECT_EQ(std::get<TovikDashedDecoration>(sideValue).dashLength, 4);
  EXPECT_EQ(std::get<TovikDashedDecoration>(sideValue).gapLength, 3);

  ValuesDocument solid(
      "  #decoration shape:circle backgroundBlendMode:modulate\n"
      "    #border fromLTRB\n      #left style:dashed\n"
      "    #boxShadow\n      :# blurRadius:4\n");
  auto plain = TovikValueParser::parseDecoration(solid.object("decoration"));
  // A dashed side within fromLTRB does not make the decoration dashed: the box type stays and the
  // left side is solid.
  ASSERT_TRUE(std::holds_alternative<TovikBoxDecoration>(plain));
  const auto& box = std::get<TovikBoxDecoration>(plain);
  EXPECT_EQ(box.shape, quillon::BoxShape::circle);
  EXPECT_EQ(box.backgroundBlendMode, quillon::BlendMode::modulate);
  ASSERT_TRUE(box.border.has_value());
  EXPECT_EQ(box.border->left.style, BorderStyle::solid);
  EXPECT_EQ(box.border->top, BorderSide::none());
  ASSERT_EQ(box.boxShadow.size(), 1u);
  EXPECT_EQ(box.boxShadow[0].blurRadius, 4);
  EXPECT_EQ(box.color, std::nullopt);
}

TEST(ValuesBorders, DashesAlongASquareOutline) {
  TovikDashedDecoration d;
  d.side.width = 2;
  d.dashLength = 4;
  d.gapLength = 3;
  auto outline = d.outline(quillon::Rect::fromLTWH(0, 0, 100, 40));
  ASSERT_TRUE(outline.has_value());
  // The line is centred w/2 inside the box: width 2 moves each edge in by 1, leaving 98 by 38 with
  // a perimeter of 2 * (98 + 38) = 272, the length used below.
  EXPECT_EQ(outline->rect, quillon::Rect::fromLTRB(1, 1, 99, 39));
  auto dashes = tovikDashIntervals(272, 4, 3);
  // Dashes start every 4 + 3 = 7, so starts below 272 run from 0 to 38 * 7 = 266, which makes 39,
  // and the last one ends at 270.
  ASSERT_EQ(dashes.size(), 39u);
  EXPECT_EQ(dashes[1].first, 7);
  EXPECT_EQ(dashes.back().first, 266);
  EXPECT_EQ(dashes.back().second, 270);
  auto metrics = quillon::computeMetrics(d.dashedPath(quillon::Rect::fromLTWH(0, 0, 100, 40)));
  double drawn = 0;
  // Adds up the contours of the dashed path; 39 dashes of 4 should come to 156, corners included.
  for (const auto& m : metrics) drawn += m.length();
  EXPECT_NEAR(drawn, 39 * 4, 1e-6);

  // Rounded: the outline lies another w/2 inside, with radii reduced by w/2.
  d.borderRadius = BorderRadius::circular(8);
  auto rounded = d.outline(quillon::Rect::fromLTWH(0, 0, 100, 40));
  EXPECT_EQ(rounded->rect, quillon::Rect::fromLTRB(2, 2, 98, 38));
  EXPECT_EQ(rounded->topLeft, Radius::circular(7));

  // The radius is still 8, so a width of 40 moves each edge in by 40 and nothing is left of a 40
  // high box. A width of 0 has no line to draw, and both give no outline.
  d.side.width = 40;
  EXPECT_EQ(d.outline(quillon::Rect::fromLTWH(0, 0, 100, 40)), std::nullopt);
  d.side.width = 0;
  EXPECT_EQ(d.outline(quillon::Rect::fromLTWH(0, 0, 100, 40)), std::nullopt);
  // A dash of 0, or a step that does not go forward (2 - 5 = -3), gives one unbroken interval over
  // the full length, which also keeps the stepping from running without end.
  EXPECT_EQ(tovikDashIntervals(10, 0, 3), (std::vector<std::pair<double, double>>{{0, 10}}));
  EXPECT_EQ(tovikDashIntervals(10, 2, -5), (std::vector<std::pair<double, double>>{{0, 10}}));
}

}  // namespace
}  // namespace tovik::render
