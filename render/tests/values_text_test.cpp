/*
 * Pins how text keywords, styles, struts and case transforms are parsed. An unknown keyword gives
 * a fixed fallback, while a style key that was not written stays empty, so a style records just
 * what the document said. The outline tests show how stroke and fill share a style: the stroke
 * moves into the foreground paint only when no visible fill is present. Rejected values are
 * reported through a callback handed over with the object.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using quillon::Color;
using quillon::FontWeight;
using testing::objectLine;
using testing::ValuesDocument;
using P = TovikValueParser;

TEST(ValuesText, FontWeightsAndWords) {
  struct Case {
    const char* word;
    int weight;
  };
  // The last three entries are not known words and fall back to 100. That includes the text "600",
  // although the number 600 is accepted in a style below.
  const Case weights[] = {{"w100", 100}, {"w200", 200}, {"w300", 300}, {"w400", 400}, {"normal", 400},
                          {"w500", 500}, {"w600", 600}, {"w700", 700}, {"bold", 700}, {"w800", 800},
                          {"w900", 900}, {"600", 100},  {"Bold", 100}, {"heavy", 100}};
  for (const Case& c : weights) EXPECT_EQ(P::parseFontWeight(c.word), FontWeight{c.weight}) << c.word;
  EXPECT_EQ(P::parseFontStyle("italic"), quillon::FontStyle::italic);
  EXPECT_EQ(P::parseTextBaseline("ideographic"), quillon::TextBaseline::ideographic);
  EXPECT_TRUE(P::parseTextDecoration("lineThrough").lineThrough);
  EXPECT_TRUE(P::parseTextDecoration("strike").isNone());
  EXPECT_EQ(P::parseTextDecorationStyle("double"), quillon::TextDecorationStyle::doubleLine);
  // Matching is case-sensitive, so "Wavy" becomes solid.
  EXPECT_EQ(P::parseTextDecorationStyle("Wavy"), quillon::TextDecorationStyle::solid);
  EXPECT_EQ(P::parseTextOverflow("ellipsis"), quillon::TextOverflow::ellipsis);
  EXPECT_EQ(P::parseTextOverflow("cut"), quillon::TextOverflow::visible);
  EXPECT_EQ(P::parseTextAlign("justify"), quillon::TextAlign::justify);
  EXPECT_EQ(P::parseTextAlign("middle"), quillon::TextAlign::start);
  EXPECT_EQ(P::parseTextDirection("rtl"), quillon::TextDirection::rtl);
  EXPECT_EQ(P::parseTextWidthBasis("longestLine"), TovikTextWidthBasis::longestLine);
  EXPECT_EQ(P::parseTextLeadingDistribution("even"), TovikTextLeadingDistribution::even);
  // Vertical alignment is a number from -1 at the top to 1 at the bottom, and an unknown word
  // gives 0, the middle.
  EXPECT_EQ(P::parseTextAlignVertical(TovikValue("top")), -1);
  EXPECT_EQ(P::parseTextAlignVertical(TovikValue("bottom")), 1);
  EXPECT_EQ(P::parseTextAlignVertical(TovikValue("up")), 0);
  EXPECT_EQ(P::parseTextAlignVertical(TovikValue(0.5)), 0.5);
  // A number outside the range gives 0; it is not clamped to 1.
  EXPECT_EQ(P::parseTextAlignVertical(TovikValue(2)), 0);
}

TEST(ValuesText, StyleKeys) {
  auto bold = P::parseTextStyle(
      objectLine("#style fontWeight:bold fontSize:18 decoration:underline").object("style"));
  EXPECT_EQ(bold.style.fontWeight, FontWeight{700});
  // The weight is also written as a wght variation, so the two must change together.
  EXPECT_EQ(bold.style.fontVariations, (std::vector<quillon::FontVariation>{{"wght", 700}}));
  EXPECT_EQ(bold.style.fontSize, 18);
  EXPECT_TRUE(bold.style.decoration->underline);
  EXPECT_TRUE(bold.inherit);

  // A whole hundred written as a number is taken as that weight.
  auto numeric = P::parseTextStyle(objectLine("#style fontWeight:600").object("style"));
  EXPECT_EQ(numeric.style.fontWeight, FontWeight{600});
  // 650 is not a whole hundred. It falls back to 100 and is not rounded to a neighbour.
  auto odd = P::parseTextStyle(objectLine("#style fontWeight:650").object("style"));
  EXPECT_EQ(odd.style.fontWeight, FontWeight{100});

  auto bare = P::parseTextStyle(objectLine("#style inherit:false fontSize:12").object("style"));
  EXPECT_FALSE(bare.inherit);
  // Comparing the whole style shows that inherit:false adds no defaults of its own.
  quillon::TextStyle onlySize;
  onlySize.fontSize = 12;
  EXPECT_EQ(bare.style, onlySize);

  // The list keeps its strings in order and drops the number 3.
  ValuesDocument fallback(
      "  #style fontFamily:Inter overflow:fade\n    #fontFamilyFallback \"Noto Sans\" 3 \"DejaVu Sans\"\n");
  auto f = P::parseTextStyle(fallback.object("style"));
  EXPECT_EQ(f.style.fontFamilyFallback, (std::vector<std::string>{"Noto Sans", "DejaVu Sans"}));
  EXPECT_EQ(f.style.fontFamily, "Inter");
  EXPECT_EQ(f.overflow, quillon::TextOverflow::fade);

  std::vector<std::string> reported;
  // The callback holds a reference to the list, and the object receives a pointer to the callback,
  // so both must outlive the parse.
  TovikValueReportFunction report = [&](const std::string& key, const std::string&, const TovikValue&) {
    reported.push_back(key);
  };
  auto bad = P::parseTextStyle(objectLine("#style fontSize:big color:nope").object("style", &report));
  EXPECT_EQ(bad.style.fontSize, std::nullopt);
  // A bad colour becomes transparent, whereas a bad size stays empty.
  EXPECT_EQ(bad.style.color, quillon::colors::transparent);
  // Reports follow the order in which the parser reads the keys, not the written order, which had
  // fontSize first.
  EXPECT_EQ(reported, (std::vector<std::string>{"color", "fontSize"}));
}

TEST(ValuesText, OutlineRule) {
  // With no fill colour, the stroke becomes the foreground, black by default, and the plain colour
  // stays empty.
  auto outline = P::parseTextStyle(objectLine("#style strokeWidth:2").object("style"));
  ASSERT_TRUE(outline.style.foreground.has_value());
  EXPECT_EQ(*outline.style.foreground, quillon::Paint::stroke(quillon::colors::black, 2));
  EXPECT_EQ(outline.style.color, std::nullopt);

  auto coloured = P::parseTextStyle(objectLine("#style strokeWidth:2 strokeColor:#FF0000").object("style"));
  EXPECT_EQ(coloured.style.foreground->color, Color(0xFFFF0000));
  // An alpha of 00 counts as no visible fill. The stroke still takes that colour, alpha included,
  // because no strokeColor is given.
  auto transparentFill =
      P::parseTextStyle(objectLine("#style strokeWidth:2 color:#000000FF").object("style"));
  EXPECT_EQ(transparentFill.style.foreground->color, Color(0x000000FF));
  EXPECT_EQ(transparentFill.style.color, std::nullopt);

  // A visible fill wins, and this style carries no stroke at all.
  auto filled = P::parseTextStyle(objectLine("#style strokeWidth:2 color:#FF00FF00").object("style"));
  EXPECT_EQ(filled.style.color, Color(0xFF00FF00));
  EXPECT_FALSE(filled.style.foreground.has_value());
  auto zero = P::parseTextStyle(objectLine("#style strokeWidth:0").object("style"));
  EXPECT_FALSE(zero.style.foreground.has_value());
}

TEST(ValuesText, StrutsAndTransforms) {
  // The disabled form ignores its other keys: fontSize:20 is dropped, and height and leading
  // become 0.
  auto disabled = P::parseStrutStyle(objectLine("#strut disabled fontSize:20").object("strut"));
  TovikStrutStyle expected;
  expected.height = 0;
  expected.leading = 0;
  EXPECT_EQ(disabled, expected);

  // The nested text style is the base and the strut's own keys win: 11 replaces 30, while height
  // 1.5 and weight 300 are taken over.
  ValuesDocument from(
      "  #strut fromTextStyle leading:2 fontSize:11\n    #textStyle fontSize:30 height:1.5 "
      "fontWeight:w300\n");
  auto strut = P::parseStrutStyle(from.object("strut"));
  EXPECT_EQ(strut.fontSize, 11);
  EXPECT_EQ(strut.height, 1.5);
  EXPECT_EQ(strut.leading, 2);
  EXPECT_EQ(strut.fontWeight, FontWeight{300});

  auto plain = P::parseStrutStyle(objectLine("#strut forceStrutHeight:true height:1.2").object("strut"));
  EXPECT_EQ(plain.forceStrutHeight, true);
  EXPECT_EQ(plain.height, 1.2);
  // A key missing from a plain strut stays empty.
  EXPECT_EQ(plain.fontSize, std::nullopt);

  // Upper-casing can lengthen the text: ß becomes SS, so 12 characters turn into 13. Code that
  // keeps positions in the text cannot reuse them afterwards.
  EXPECT_EQ(P::applyTextTransform("Straße Mixed", std::string("uppercase")), "STRASSE MIXED");
  EXPECT_EQ(P::applyTextTransform("Mixed CASE", std::string("lowercase")), "mixed case");
  // An unknown transform leaves the text as it is, the same as none.
  EXPECT_EQ(P::applyTextTransform("Mixed", std::string("capitalize")), "Mixed");
  EXPECT_EQ(P::applyTextTransform("Mixed", std::nullopt), "Mixed");
}

}  // namespace
}  // namespace tovik::render
