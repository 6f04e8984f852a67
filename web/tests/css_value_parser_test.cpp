/*
 * Pins the exact CSS text that script values turn into, from single numbers, colours and lengths
 * up to box properties and gradients. Loose values go straight in as TovikValue, while box
 * properties are parsed from a small document through Doc and picked out by name, so those tests
 * also lean on the document grammar. A nullopt result means that no CSS is produced. The tests
 * share no state and can run in any order, and the table rows put their input into the failure
 * message.
 */
#include "web/css_value_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "web/number_text.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikValue;
using testing::Doc;

// Three formatters with different rules for the same number. The shortest form drops a zero
// fraction, the four-decimal form rounds first and then drops trailing zeros (1.23456 gives
// 1.2346, 2.5000 gives 2.5), and the last form keeps ".0" on a whole number.
TEST(NumberText, EachForm) {
  EXPECT_EQ(shortestNumberText(3.0), "3");
  EXPECT_EQ(shortestNumberText(-2.0), "-2");
  // Negative zero equals zero but still carries a sign bit, which must not reach the text.
  EXPECT_EQ(shortestNumberText(-0.0), "0");
  EXPECT_EQ(shortestNumberText(0.5), "0.5");
  EXPECT_EQ(shortestNumberText(0.1), "0.1");
  EXPECT_EQ(shortestNumberText(1e-7), "1e-7");
  EXPECT_EQ(shortestNumberText(std::nan("")), "NaN");
  EXPECT_EQ(fourDecimalNumberText(1.23456), "1.2346");
  EXPECT_EQ(fourDecimalNumberText(2.5000), "2.5");
  // Infinity has no plain digits to print, so this form falls back to 0, while the shortest form
  // above spells NaN out.
  EXPECT_EQ(fourDecimalNumberText(INFINITY), "0");
  EXPECT_EQ(pointZeroNumberText(1.0), "1.0");
  EXPECT_EQ(pointZeroNumberText(0.18), "0.18");
}

// Numbers hold alpha in the top byte, but CSS hex wants it last: 0x80FF0000 splits into alpha 80
// and ff0000, giving #ff000080. Full alpha is left out, so 0xFF4F46E5 becomes the six digits
// #4f46e5. Eight digits after a # are also read alpha first and reordered, with their letter case
// kept, whereas three or four digits pass through unchanged.
TEST(CssValues, Colours) {
  struct Case {
    TovikValue input;
    std::optional<std::string> expected;
  };
  // The std::int64_t braces matter because 0xFF000000 is larger than a signed 32-bit integer can
  // hold, so the value stays positive only in the wider type.
  const Case cases[] = {
      {TovikValue(std::int64_t{0xFF000000}), "#000000"},
      {TovikValue(std::int64_t{0x00000000}), "#00000000"},
      {TovikValue(std::int64_t{0x80FF0000}), "#ff000080"},
      {TovikValue(std::int64_t{0xFF4F46E5}), "#4f46e5"},
      {TovikValue("#abc"), "#abc"},
      {TovikValue("#ABCD"), "#ABCD"},
      {TovikValue("#12345"), std::nullopt},
      {TovikValue("#zzz"), std::nullopt},
      {TovikValue("#80FF0000"), "#FF000080"},
      {TovikValue("0xff102030"), "#102030"},
      {TovikValue("0xnothex"), std::nullopt},
      {TovikValue("red"), "red"},
      {TovikValue("rgb(1,2,3)"), "rgb(1,2,3)"},
      {TovikValue(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CssValueParser::color(c.input), c.expected) << tovikTextForm(c.input);
}

// The alpha in the result comes from the second argument alone, so the 80 in #80336699 is dropped
// and 1 is written as 1.0. The channels are plain hex to decimal: 33 is 51, 66 is 102 and 99 is
// 153.
TEST(CssValues, RgbaAndLengths) {
  EXPECT_EQ(CssValueParser::rgba(TovikValue(std::int64_t{0xFF336699}), 0.18), "rgba(51,102,153,0.18)");
  EXPECT_EQ(CssValueParser::rgba(TovikValue("#80336699"), 1), "rgba(51,102,153,1.0)");
  // Short hex and colour names pass through color() but give nothing here, because their channels
  // are not split into numbers.
  EXPECT_EQ(CssValueParser::rgba(TovikValue("#abc"), 0.5), std::nullopt);
  EXPECT_EQ(CssValueParser::rgba(TovikValue("red"), 0.5), std::nullopt);

  // A missing number gives empty text, so callers of px get something they can join without a
  // check.
  EXPECT_EQ(CssValueParser::px(std::nullopt), "");
  EXPECT_EQ(CssValueParser::px(12.0), "12px");
  EXPECT_EQ(CssValueParser::px(0.5), "0.5px");
  struct Case {
    TovikValue input;
    // The three parsers run side by side because they accept different units. Of the rows here,
    // rem is taken only by length, calc and var by length and gap, and a bare percentage by size
    // and length.
    std::optional<std::string> size, length, gap;
  };
  // Text is trimmed and its number rewritten, so " 50% " gives 50% and "12.50" gives 12.5px. A
  // bare number means pixels, and a minus sign is kept. A gap refuses 10% yet takes a calc that
  // contains a percentage, since the expression is passed on whole.
  const Case cases[] = {
      {TovikValue("12"), "12px", "12px", "12px"},
      {TovikValue("12.50"), "12.5px", "12.5px", "12.5px"},
      {TovikValue(" 50% "), "50%", "50%", std::nullopt},
      {TovikValue("2rem"), std::nullopt, "2rem", std::nullopt},
      {TovikValue("calc(100% - 8px)"), std::nullopt, "calc(100% - 8px)", "calc(100% - 8px)"},
      {TovikValue("var(--gap)"), std::nullopt, "var(--gap)", "var(--gap)"},
      {TovikValue(8), "8px", "8px", "8px"},
      {TovikValue("10%"), "10%", "10%", std::nullopt},
      {TovikValue("100svh"), "100svh", "100svh", "100svh"},
      {TovikValue("-4px"), "-4px", "-4px", "-4px"},
      {TovikValue(""), std::nullopt, std::nullopt, std::nullopt},
      {TovikValue(true), std::nullopt, std::nullopt, std::nullopt},
      {TovikValue("tall"), std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CssValueParser::sizeLength(c.input), c.size) << tovikTextForm(c.input);
    EXPECT_EQ(CssValueParser::length(c.input), c.length) << tovikTextForm(c.input);
    EXPECT_EQ(CssValueParser::gapLength(c.input), c.gap) << tovikTextForm(c.input);
  }
  EXPECT_EQ(CssValueParser::staticNum(TovikValue("3.5")), 3.5);
  EXPECT_EQ(CssValueParser::staticNum(TovikValue("abc")), std::nullopt);
  // A boolean does not count as 1 or 0, so a flag given by mistake cannot turn into a size.
  EXPECT_EQ(CssValueParser::staticNum(TovikValue(true)), std::nullopt);
}

TEST(CssValues, NamesAndPositions) {
  EXPECT_EQ(cssFamilyName("  Serif "), "Serif");
  // A name with a space needs quotes to stay one family, while the single word above is trimmed
  // and left bare.
  EXPECT_EQ(cssFamilyName("Open Sans"), "'Open Sans'");
  // A quote in a family name cannot end the CSS string.
  EXPECT_EQ(cssFamilyName("O'Neil</style>"), "'O\\'Neil\\3c /style>'");
  EXPECT_EQ(CssValueParser::themed("primary", "#6750a4"), "var(--primary, #6750a4)");
  // CSS positions are written with the horizontal word first, so the two halves of the name swap
  // places: topStart gives left top. A name for one axis alone, such as start, gives nothing.
  EXPECT_EQ(tovikAlignmentToCss("topStart"), "left top");
  EXPECT_EQ(tovikAlignmentToCss("bottomCenter"), "center bottom");
  EXPECT_EQ(tovikAlignmentToCss("start"), std::nullopt);
  // A relative path is rooted with a slash, an address without a scheme gets https, and a full
  // https address stays as it is. A step to the parent directory or a javascript scheme yields
  // nullopt instead of a URL.
  EXPECT_EQ(tovikAssetUrl("images/a.png"), "/images/a.png");
  EXPECT_EQ(tovikAssetUrl("//cdn.example/a.png"), "https://cdn.example/a.png");
  EXPECT_EQ(tovikAssetUrl("https://x.test/a.png"), "https://x.test/a.png");
  EXPECT_EQ(tovikAssetUrl("../secret.txt"), std::nullopt);
  EXPECT_EQ(tovikAssetUrl("javascript:alert(1)"), std::nullopt);
}

// CSS lists sides as top, right, bottom, left, so fromLTRB 1 2 3 4 has to be rotated into 2px 3px
// 4px 1px. Sides that are not named become 0px. The amount for all is positional, which is why the
// row with a colon after it yields nothing.
TEST(CssBoxes, InsetsAndRadii) {
  struct Case {
    std::string line;
    std::optional<std::string> expected;
  };
  const Case insets[] = {
      {"#padding all 8", "8px"},
      {"#padding symmetric vertical: 4 horizontal: 12", "4px 12px"},
      {"#padding only bottom: 12", "0px 0px 12px 0px"},
      {"#padding fromLTRB 1 2 3 4", "2px 3px 4px 1px"},
      {"#padding 16", "16px"},
      {"#padding all: 12", std::nullopt},
  };
  for (const auto& c : insets) {
    // The two spaces of indent make the row a child of Box; the object is then looked up by its
    // name without the # sign.
    Doc doc("Box\n  " + c.line);
    EXPECT_EQ(CssValueParser::edgeInsets(doc.object("padding")), c.expected) << c.line;
  }
  Doc ltrb("Box\n  #padding fromLTRB 1 2 3 4");
  auto values = CssValueParser::edgeInsetsValues(ltrb.object("padding"));
  // Stops here when there is no value, because the next check dereferences it.
  ASSERT_TRUE(values);
  EXPECT_EQ((std::array<double, 4>{values->top, values->right, values->bottom, values->left}),
            (std::array<double, 4>{2, 3, 4, 1}));

  // Corners run clockwise from the top left. With left 4 and right 6 that gives 4, 6, 6, 4, and
  // with top 2 and bottom 3 it gives 2, 2, 3, 3. Elliptical corners have no result.
  const Case radii[] = {
      {"#borderRadius circular 8", "8px"},
      {"#borderRadius only topLeft: 8", "8px 0px 0px 0px"},
      {"#borderRadius horizontal left: 4 right: 6", "4px 6px 6px 4px"},
      {"#borderRadius vertical top: 2 bottom: 3", "2px 2px 3px 3px"},
      {"#borderRadius elliptical 8 4", std::nullopt},
  };
  for (const auto& c : radii) {
    Doc doc("Box\n  " + c.line);
    EXPECT_EQ(CssValueParser::borderRadius(doc.object("borderRadius")), c.expected) << c.line;
  }
}

TEST(CssBoxes, BordersShadowsAndConstraints) {
  Doc plain("Box\n  #border");
  StyleMap styles = CssValueParser::borderStyles(plain.object("border"));
  // A uniform border is one shorthand entry, and the bare object supplies the defaults of 1px,
  // solid and black.
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(*styles.find("border"), "1px solid #000000");

  // A dashed border does not go into the ordinary styles at all. It comes back from dashedBorder
  // as its own record, so a caller has to ask both functions to draw a decoration fully.
  Doc dashed("Box\n  #decoration\n    #border style: dashed");
  EXPECT_TRUE(CssValueParser::decoration(dashed.object("decoration")).empty());
  EXPECT_EQ(CssValueParser::dashedBorder(dashed.object("decoration")), (DashedBorder{"#000000", 3, 4, 0, 1}));

  // The horizontal part styles the top and bottom edges and the vertical part the sides. An empty
  // part still draws, with the same defaults as a bare border.
  Doc symmetric("Box\n  #border symmetric\n    #horizontal width: 2 color: red\n    #vertical");
  styles = CssValueParser::borderStyles(symmetric.object("border"));
  EXPECT_EQ(*styles.find("border-top"), "2px solid red");
  EXPECT_EQ(*styles.find("border-bottom"), "2px solid red");
  EXPECT_EQ(*styles.find("border-left"), "1px solid #000000");

  // Zero elevation gives the keyword none instead of a shadow of no size. Passing a colour changes
  // the offset and blur as well as the tint, so the two forms are not interchangeable.
  EXPECT_EQ(CssValueParser::boxShadowForElevation(0), "none");
  EXPECT_EQ(CssValueParser::boxShadowForElevation(2), "0 2px 4px rgba(0,0,0,0.2)");
  EXPECT_EQ(CssValueParser::boxShadowForElevation(2, TovikValue(std::int64_t{0xFF336699})),
            "0 3.5px 3px rgba(51,102,153,0.4)");

  Doc constraints("Box\n  #constraints maxWidth: 1120 minHeight: \"50%\"");
  styles = CssValueParser::constraints(constraints.object("constraints"));
  EXPECT_EQ(*styles.find("max-width"), "1120px");
  EXPECT_EQ(*styles.find("min-height"), "50%");

  // An axis that the name does not settle falls back to center, and a missing value centres both
  // axes.
  EXPECT_EQ(CssValueParser::flexAlignment(TovikValue("topLeft")),
            (FlexAlignment{"flex-start", "flex-start"}));
  EXPECT_EQ(CssValueParser::flexAlignment(TovikValue("topStart")), (FlexAlignment{"flex-start", "center"}));
  EXPECT_EQ(CssValueParser::flexAlignment(TovikValue()), (FlexAlignment{"center", "center"}));
  EXPECT_EQ(CssValueParser::alignItems("stretch"), "stretch");
  // Stretch works across the items but has no counterpart here along the main axis, so only
  // alignItems maps it.
  EXPECT_EQ(CssValueParser::justifyContent("stretch"), std::nullopt);
  EXPECT_EQ(CssValueParser::justifyContent("spaceBetween"), "space-between");
}

// A gradient needs at least two colours. Without a direction it runs top to bottom at 180deg, and
// topLeft to bottomRight becomes 135deg.
TEST(CssBoxes, Gradients) {
  Doc one("Box\n  #gradient linear\n    #colors red");
  EXPECT_EQ(CssValueParser::gradient(one.object("gradient")), std::nullopt);
  Doc two("Box\n  #gradient linear\n    #colors red blue");
  EXPECT_EQ(CssValueParser::gradient(two.object("gradient")), "linear-gradient(180deg, red, blue)");
  Doc diagonal("Box\n  #gradient linear begin: topLeft end: bottomRight\n    #colors red blue");
  EXPECT_EQ(CssValueParser::gradient(diagonal.object("gradient")), "linear-gradient(135deg, red, blue)");
  // Stops are fractions of the line and are written as percentages, so 0.25 gives 25%.
  Doc stops("Box\n  #gradient linear\n    #colors red blue\n    #stops 0.25 1");
  EXPECT_EQ(CssValueParser::gradient(stops.object("gradient")),
            "linear-gradient(180deg, red 25%, blue 100%)");
  // Three stops cannot be paired with two colours, so the whole list is dropped and the gradient
  // is still drawn. The reason is reported by a separate call, because gradient() returns only the
  // CSS.
  Doc mismatch("Box\n  #gradient\n    #colors red blue\n    #stops 0 0.5 1");
  EXPECT_EQ(CssValueParser::gradient(mismatch.object("gradient")), "linear-gradient(180deg, red, blue)");
  EXPECT_EQ(CssValueParser::gradientStopsProblem(mismatch.object("gradient")),
            "gradient: 3 stops for 2 colors — stops ignored, the colours spread evenly instead");
  // Three colours without stops are spread evenly from 0% to 100%, which puts the middle one at
  // 50%.
  Doc radial("Box\n  #gradient radial\n    #colors red green blue");
  EXPECT_EQ(CssValueParser::gradient(radial.object("gradient")),
            "radial-gradient(circle closest-side at 50% 50%, red 0%, green 50%, blue 100%)");
  Doc corner("Box\n  #gradient radial center: topLeft\n    #colors red blue");
  EXPECT_EQ(CssValueParser::gradient(corner.object("gradient")),
            "radial-gradient(ellipse 50% 50% at 0% 0%, red, blue)");

  // When both are given, the gradient takes the background and the plain colour does not show up
  // in it.
  Doc both("Box\n  #decoration color: red\n    #gradient\n      #colors red blue");
  StyleMap styles = CssValueParser::decoration(both.object("decoration"));
  EXPECT_EQ(*styles.find("background"), "linear-gradient(180deg, red, blue)");
}

TEST(CssBoxes, LengthProblems) {
  struct Case {
    std::string line;
    std::optional<std::string> expected;
  };
  // The shared ending starts with the closing backtick, so a row adds only the opening backtick,
  // the parameter and its value.
  const std::string notLength =
      "` is not a length. A number means pixels; with a unit it is written as a text: \"100svh\" (the "
      "window's "
      "height), \"50%\" (a share of the parent), \"20vmin\".";
  // The check takes the whole element and finds the offending parameter itself, looking into the
  // nested constraints object too. A percentage in a gap gets its own explanation, since it is a
  // valid length in other places.
  const Case cases[] = {
      {"Box width: \"100svh\"", std::nullopt},
      {"Box width: \"tall\"", "`width: \"tall\"" + notLength},
      {"Box spacing: \"10%\"",
       "`spacing: \"10%\"` is a percentage in a gap, which counts from the container's own size, not the "
       "parent's, and so is not taken. A gap is written as a number or a window unit."},
      {"Box spacing: \"var(--g)\"", "`spacing: \"var(--g)\"" + notLength},
      {"Box\n  #constraints maxWidth: \"wide\"", "`maxWidth: \"wide\"" + notLength},
  };
  for (const auto& c : cases) {
    Doc doc(c.line);
    EXPECT_EQ(CssValueParser::lengthProblem(doc.first()), c.expected) << c.line;
  }
}

// The check follows quotes as it reads. A semicolon inside a quoted url is accepted, but one
// outside quotes would end the declaration, and an unclosed quote would take in the text that
// follows.
TEST(CssSafety, ValuesThatCouldLeaveTheirDeclaration) {
  EXPECT_TRUE(isSafeCssValue("1px solid #000000"));
  EXPECT_TRUE(isSafeCssValue("url(\"data:image/png;base64,AAAA\")"));
  EXPECT_TRUE(isSafeCssValue("'Open Sans', sans-serif"));
  EXPECT_FALSE(isSafeCssValue("red; position: fixed"));
  EXPECT_FALSE(isSafeCssValue("red}</style><script>alert(1)</script>"));
  EXPECT_FALSE(isSafeCssValue("'unclosed"));
  // Quotes do not help here: an HTML parser ends the style element at this tag without looking at
  // CSS strings.
  EXPECT_FALSE(isSafeCssValue("\"</style>\""));
  EXPECT_FALSE(isSafeCssValue("red\n"));
}

}  // namespace
}  // namespace tovik::web
