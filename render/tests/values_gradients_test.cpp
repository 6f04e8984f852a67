/*
 * Checks gradients, shadows and blend modes in two stages: parsing yields a description with
 * relative positions, and `resolve` turns it into toolkit values for a given rectangle and text
 * direction. Most expectations use a 200 by 100 rectangle, because unequal sides reveal which side
 * a factor is measured against. Unknown words fall back to a fixed choice that differs by type, so
 * these tests pin down which one. Shadows and blend modes are compared straight after parsing, as
 * they have no resolve step here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace values_gradients_test {

using quillon::Color;
using quillon::Offset;
using quillon::Rect;
using quillon::TextDirection;
using testing::objectLine;
using testing::ValuesDocument;

const Color kRed(0xFFFF0000);
const Color kBlue(0xFF0000FF);

TEST(ValuesGradients, LinearAndUnknownKinds) {
  ValuesDocument linear("  #gradient linear\n    #colors #FF0000 #0000FF\n");
  // No begin or end is given, so the line runs between the middles of the left and right edges:
  // (0, 50) to (200, 50).
  auto g = TovikValueParser::parseGradient(linear.object("gradient"))
               .resolve(Rect::fromLTWH(0, 0, 200, 100), TextDirection::ltr);
  EXPECT_EQ(g.kind, quillon::GradientKind::linear);
  EXPECT_EQ(g.colors, (std::vector<Color>{kRed, kBlue}));
  EXPECT_EQ(g.from, (Offset{0, 50}));
  EXPECT_EQ(g.to, (Offset{200, 50}));
  EXPECT_TRUE(g.stops.empty());

  ValuesDocument conic("  #gradient conic tileMode:mirror\n    #colors #FF0000 #0000FF\n");
  auto fallback = TovikValueParser::parseGradient(conic.object("gradient"));
  // An unknown kind discards the whole object, including its valid colours and tile mode, and
  // leaves the default white-to-black gradient.
  EXPECT_EQ(fallback, TovikGradient{});
  EXPECT_EQ(fallback.colors, (std::vector<Color>{quillon::colors::white, quillon::colors::black}));

  ValuesDocument stops("  #gradient linear begin:topCenter tileMode:decal\n    #stops 0 0.7 1\n");
  auto withStops = TovikValueParser::parseGradient(stops.object("gradient"));
  // The stops are kept as written, even though the object names no colours to pair them with.
  EXPECT_EQ(withStops.stops, (std::vector<double>{0, 0.7, 1}));
  EXPECT_EQ(withStops.tileMode, quillon::TileMode::decal);
  EXPECT_EQ(withStops.begin, (TovikAlignmentGeometry{quillon::Alignment::topCenter()}));
  EXPECT_EQ(TovikValueParser::parseTileMode("repeated"), quillon::TileMode::repeated);
  // Tile mode words are case-sensitive, and an unmatched one means clamp.
  EXPECT_EQ(TovikValueParser::parseTileMode("Mirror"), quillon::TileMode::clamp);
}

TEST(ValuesGradients, EllipticalRadialTransform) {
  auto parsed = TovikValueParser::parseGradient(
      objectLine("#gradient radial radiusX:0.5 radiusY:0.25").object("gradient"));
  // The ellipse is a circle of radius 50 stretched by the transform. 0.5 of the width 200 is 100,
  // twice that radius; 0.25 of the height 100 is 25, half of it.
  auto g = parsed.resolve(Rect::fromLTWH(0, 0, 200, 100), TextDirection::ltr);
  ASSERT_TRUE(g.transform.has_value());
  // m = 50: scale 2 across, 0.5 down, about the centre (100, 50).
  EXPECT_DOUBLE_EQ(g.transform->at(0, 0), 2);
  EXPECT_DOUBLE_EQ(g.transform->at(1, 1), 0.5);
  // The translation undoes the shift that scaling gives the centre: 2 * 100 - 100 is 100 again, so
  // the centre stays in place. By the same matrix x = 150 maps to 2 * 150 - 100 = 200.
  EXPECT_DOUBLE_EQ(g.transform->at(0, 3), 100 - 2 * 100);
  EXPECT_DOUBLE_EQ(g.transform->at(1, 3), 50 - 0.5 * 50);
  Offset right = g.transform->transformPoint({150, 50});
  EXPECT_DOUBLE_EQ(right.dx, 200);
  Offset bottom = g.transform->transformPoint({100, 100});
  EXPECT_DOUBLE_EQ(bottom.dy, 75);

  auto yFromRadius = TovikValueParser::parseGradient(
      objectLine("#gradient radial radiusX:0.5 radius:0.25").object("gradient"));
  // With radiusX present and radiusY absent, the vertical factor comes from `radius`.
  auto ellipse = std::get<TovikEllipseGradientTransform>(*yFromRadius.transform);
  EXPECT_EQ(ellipse.yFactor, 0.25);
  EXPECT_EQ(ellipse.xFactor, 0.5);

  auto zero =
      TovikValueParser::parseGradient(objectLine("#gradient radial radius:0 radiusX:1").object("gradient"));
  // A radius of 0 makes `resolve` leave the transform out instead of producing a degenerate
  // matrix.
  EXPECT_FALSE(zero.resolve(Rect::fromLTWH(0, 0, 200, 100), TextDirection::ltr).transform.has_value());

  ValuesDocument ignored("  #gradient radial radiusX:0.5\n    #transform rotation 1.5708\n");
  auto ignoredTransform = TovikValueParser::parseGradient(ignored.object("gradient"));
  // An ellipse already occupies the transform slot, so the rotation child has no effect once
  // radiusX is given.
  EXPECT_TRUE(std::holds_alternative<TovikEllipseGradientTransform>(*ignoredTransform.transform));

  auto circular = TovikValueParser::parseGradient(objectLine("#gradient radial").object("gradient"));
  auto c = circular.resolve(Rect::fromLTWH(0, 0, 200, 100), TextDirection::ltr);
  EXPECT_EQ(c.center, (Offset{100, 50}));
  // 50 is half of the shorter side, not half of the width.
  EXPECT_EQ(c.radius, 50);
  EXPECT_FALSE(c.focal.has_value());
}

TEST(ValuesGradients, RotationsAndSweeps) {
  // The second body uses an unknown transform kind, which is still read as a rotation by its
  // angle.
  for (const char* body : {"  #gradient linear\n    #transform rotation 1.5708\n",
                           "  #gradient linear\n    #transform spin 1.5708\n"}) {
    ValuesDocument doc(body);
    auto g = TovikValueParser::parseGradient(doc.object("gradient"))
                 .resolve(Rect::fromLTWH(0, 0, 100, 100), TextDirection::ltr);
    ASSERT_TRUE(g.transform.has_value());
    // A quarter turn about the centre (50, 50) takes the right edge's midpoint to the bottom
    // edge's, as y grows downwards. The tolerance is needed because 1.5708 only approximates half
    // of pi.
    Offset p = g.transform->transformPoint({100, 50});
    EXPECT_NEAR(p.dx, 50, 1e-3);
    EXPECT_NEAR(p.dy, 100, 1e-3);
  }
  auto sweep = TovikValueParser::parseGradient(objectLine("#gradient sweep").object("gradient"));
  EXPECT_EQ(sweep.kind, quillon::GradientKind::sweep);
  EXPECT_EQ(sweep.startAngle, 0);
  EXPECT_DOUBLE_EQ(sweep.endAngle, 2 * M_PI);
}

TEST(ValuesGradients, Shadows) {
  auto plain = TovikValueParser::parseBoxShadow(objectLine("#s").object("s"));
  EXPECT_EQ(plain, quillon::BoxShadow{});
  EXPECT_EQ(plain.color, quillon::colors::black);

  // The object holds a stray positional word and one unnamed child. The word cannot be read as a
  // shadow, so it is reported and dropped; unlike a colour list, a shadow list keeps no
  // placeholder for it.
  ValuesDocument list(
      "  #boxShadow text\n"
      "    :# color:#33000000 blurRadius:12 spreadRadius:1 blurStyle:outer\n"
      "      #offset x:0 y:4\n");
  std::vector<std::string> reported;
  TovikValueReportFunction report = [&](const std::string& key, const std::string&, const TovikValue&) {
    reported.push_back(key);
  };
  auto shadows = TovikValueParser::parseListBoxShadow(list.object("boxShadow", &report));
  ASSERT_EQ(shadows.size(), 1u);
  // The fields are colour, offset, blur radius, spread radius and blur style.
  EXPECT_EQ(shadows[0], (quillon::BoxShadow{Color(0x33000000), {0, 4}, 12, 1, quillon::BlurStyle::outer}));
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(TovikValueParser::parseBlurStyle("inner"), quillon::BlurStyle::inner);
  EXPECT_EQ(TovikValueParser::parseBlurStyle("soft"), quillon::BlurStyle::normal);
}

TEST(ValuesGradients, BlendModeWords) {
  // The position in this array is the expected enum value, so the order must match
  // quillon::BlendMode. The static_assert below stops compilation if the counts differ, but a
  // swapped pair shows up only when the test runs.
  const char* words[] = {"clear",      "src",       "dst",        "srcOver",   "dstOver",    "srcIn",
                         "dstIn",      "srcOut",    "dstOut",     "srcATop",   "dstATop",    "xor",
                         "plus",       "modulate",  "screen",     "overlay",   "darken",     "lighten",
                         "colorDodge", "colorBurn", "hardLight",  "softLight", "difference", "exclusion",
                         "multiply",   "hue",       "saturation", "color",     "luminosity"};
  static_assert(std::size(words) == quillon::kBlendModeCount);
  for (int i = 0; i < quillon::kBlendModeCount; ++i) {
    EXPECT_EQ(TovikValueParser::parseBlendMode(words[i]), static_cast<quillon::BlendMode>(i)) << words[i];
  }
  // Wrong case falls back to src, not to the srcOver that the word resembles.
  EXPECT_EQ(TovikValueParser::parseBlendMode("SrcOver"), quillon::BlendMode::src);
}

}  // namespace values_gradients_test
}  // namespace tovik::render
