/*
 * Checks the parsing of insets, alignments, sizes, offsets and box constraints from one-line or
 * nested document objects. For insets, sizes and constraints a leading kind word selects how the
 * remaining entries are read, and what happens to an unknown kind differs by type: insets become
 * zero, while sizes and constraints fall back to their named fields. Lengths such as 10% or 1vh
 * need a TovikLengthScope, which carries an optional viewport size and the surrounding
 * constraints. Without the measure it refers to, a length falls back to a default instead of
 * failing.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using quillon::Alignment;
using quillon::AlignmentDirectional;
using quillon::BoxConstraints;
using quillon::EdgeInsets;
using quillon::kInfinity;
using testing::objectLine;

TEST(ValuesGeometry, EdgeInsetsKinds) {
  struct Case {
    const char* line;
    EdgeInsets expected;
  };
  // Expected values are in left, top, right, bottom order, so horizontal:16 vertical:8 gives {16,
  // 8, 16, 8}. A missing side is 0, as with the three-value fromLTRB. The kind word is required
  // and case-sensitive: a bare 8, named sides without `only`, and `All` give zero. So does 10%,
  // because this overload has no scope to measure against.
  const Case cases[] = {
      {"#padding all 8", EdgeInsets::all(8)},
      {"#padding symmetric horizontal:16 vertical:8", {16, 8, 16, 8}},
      {"#padding only bottom:12", {0, 0, 0, 12}},
      {"#padding fromLTRB 1 2 3 4", {1, 2, 3, 4}},
      {"#padding fromLTRB 1px 2 3px", {1, 2, 3, 0}},
      {"#padding all", EdgeInsets::zero()},
      {"#padding 8", EdgeInsets::zero()},
      {"#padding left:4 top:4", EdgeInsets::zero()},
      {"#padding All 8", EdgeInsets::zero()},
      {"#padding all wide", EdgeInsets::zero()},
      {"#padding only top:10%", EdgeInsets::zero()},
  };
  for (const Case& c : cases) {
    auto doc = objectLine(c.line);
    EXPECT_EQ(TovikValueParser::parseEdgeInsets(doc.object("padding")), c.expected) << c.line;
  }
}

TEST(ValuesGeometry, EdgeInsetsResolveNonPixelSidesAlongTheWidth) {
  TovikLengthScope scope{quillon::Size{1000, 500}, BoxConstraints{0, 400, 0, 90}};
  auto doc = objectLine("#padding only top:10% left:1vh right:2vw");
  // Percentages use the maximum width even for vertical sides: top is 10% of 400, which is 40, and
  // not 9 from the height of 90. The viewport units use the viewport: 1vh of 500 is 5 and 2vw of
  // 1000 is 20.
  EXPECT_EQ(TovikValueParser::parseEdgeInsets(doc.object("padding"), scope), (EdgeInsets{5, 40, 20, 0}));
  TovikLengthScope unbounded{std::nullopt, BoxConstraints{}};
  // With no viewport and no finite width the sides become zero, so infinity does not leak into the
  // insets.
  EXPECT_EQ(TovikValueParser::parseEdgeInsets(doc.object("padding"), unbounded), EdgeInsets::zero());
}

TEST(ValuesGeometry, AlignmentWordsAndObjects) {
  struct Case {
    TovikValue input;
    TovikAlignmentGeometry expected;
  };
  // Words with Start or End yield a directional alignment that still needs a text direction, while
  // Left, Right and plain centre words yield a fixed one. Unknown words, wrong case, numbers and
  // booleans fall back to the centre.
  const Case words[] = {
      {"topLeft", {Alignment{-1, -1}}},
      {"topCenter", {Alignment{0, -1}}},
      {"topRight", {Alignment{1, -1}}},
      {"topStart", {AlignmentDirectional{-1, -1}}},
      {"topEnd", {AlignmentDirectional{1, -1}}},
      {"centerLeft", {Alignment{-1, 0}}},
      {"center", {Alignment{0, 0}}},
      {"centerRight", {Alignment{1, 0}}},
      {"centerStart", {AlignmentDirectional{-1, 0}}},
      {"centerEnd", {AlignmentDirectional{1, 0}}},
      {"bottomLeft", {Alignment{-1, 1}}},
      {"bottomCenter", {Alignment{0, 1}}},
      {"bottomRight", {Alignment{1, 1}}},
      {"bottomStart", {AlignmentDirectional{-1, 1}}},
      {"bottomEnd", {AlignmentDirectional{1, 1}}},
      {"middle", {Alignment{0, 0}}},
      {"TopLeft", {Alignment{0, 0}}},
      {1, {Alignment{0, 0}}},
      {true, {Alignment{0, 0}}},
  };
  for (const Case& c : words) {
    EXPECT_EQ(TovikValueParser::parseAlignmentGeometry(c.input), c.expected)
        << language::tovikTextForm(c.input);
  }
  auto startOnly = objectLine("#alignment start:1");
  EXPECT_EQ(TovikValueParser::parseAlignmentGeometry(startOnly.attribute("alignment")),
            (TovikAlignmentGeometry{AlignmentDirectional{1, 0}}));
  // When both are present, start wins and x is ignored: the result is directional with 0, not
  // fixed with 1.
  auto both = objectLine("#alignment x:1 start:0 y:0.5");
  EXPECT_EQ(TovikValueParser::parseAlignmentGeometry(both.attribute("alignment")),
            (TovikAlignmentGeometry{AlignmentDirectional{0, 0.5}}));
  auto xy = objectLine("#alignment x:0.25");
  EXPECT_EQ(TovikValueParser::parseAlignmentGeometry(xy.attribute("alignment")),
            (TovikAlignmentGeometry{Alignment{0.25, 0}}));
  // Start is on the right in right-to-left text, so -1 flips to 1.
  EXPECT_EQ((TovikAlignmentGeometry{AlignmentDirectional{-1, 0}}).resolve(quillon::TextDirection::rtl),
            (Alignment{1, 0}));
}

TEST(ValuesGeometry, SizesAndOffsets) {
  struct Case {
    const char* line;
    quillon::Size expected;
  };
  // An axis the kind does not mention is infinite for fromWidth and fromHeight, but 0 when plain
  // width and height are read. fromRadius doubles its value, 10 giving 20 by 20. The unknown kind
  // `circle` is skipped and its width is still used.
  const Case cases[] = {
      {"#size square 8", {8, 8}},
      {"#size fromWidth 50", {50, kInfinity}},
      {"#size fromHeight 30", {kInfinity, 30}},
      {"#size fromRadius 10", {20, 20}},
      {"#size zero", {0, 0}},
      {"#size infinite", {kInfinity, kInfinity}},
      {"#size width:3 height:4", {3, 4}},
      {"#size circle width:3", {3, 0}},
  };
  for (const Case& c : cases) {
    auto doc = objectLine(c.line);
    EXPECT_EQ(TovikValueParser::parseSize(doc.object("size")), c.expected) << c.line;
  }
  auto offset = objectLine("#offset x:2 y:-4");
  EXPECT_EQ(TovikValueParser::parseOffset(offset.attribute("offset")), (quillon::Offset{2, -4}));
  EXPECT_EQ(TovikValueParser::parseOffset(TovikValue("infinite")), (quillon::Offset{kInfinity, kInfinity}));
  EXPECT_EQ(TovikValueParser::parseOffset(TovikValue("zero")), (quillon::Offset{0, 0}));
  // A bare number is not spread over both axes; it gives the zero offset.
  EXPECT_EQ(TovikValueParser::parseOffset(TovikValue(5)), (quillon::Offset{0, 0}));
}

TEST(ValuesGeometry, BoxConstraintKinds) {
  struct Case {
    const char* line;
    BoxConstraints expected;
  };
  // Expected values are minimum width, maximum width, minimum height, maximum height. The kinds
  // treat a missing axis differently: `expand` forces it to infinity in both bounds, while
  // `tightFor` leaves it free from 0 to infinity. `tight` without a size child pins both axes to
  // 0.
  const Case cases[] = {
      {"#constraints tightForFinite", {0, kInfinity, 0, kInfinity}},
      {"#constraints expand width:100", {100, 100, kInfinity, kInfinity}},
      {"#constraints tightFor height:20", {0, kInfinity, 20, 20}},
      {"#constraints minWidth:10 maxHeight:40", {10, kInfinity, 0, 40}},
      {"#constraints other maxWidth:5", {0, 5, 0, kInfinity}},
      {"#constraints tight", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto doc = objectLine(c.line);
    EXPECT_EQ(TovikValueParser::parseBoxConstraints(doc.object("constraints")), c.expected) << c.line;
  }
  testing::ValuesDocument tight("  #constraints tight\n    #size square 30\n");
  EXPECT_EQ(TovikValueParser::parseBoxConstraints(tight.object("constraints")),
            (BoxConstraints{30, 30, 30, 30}));
  // Loose constraints keep the minimums at 0 and take the size as maximums, so the infinite height
  // from fromWidth becomes an unlimited height.
  testing::ValuesDocument loose("  #constraints loose\n    #size fromWidth 30\n");
  EXPECT_EQ(TovikValueParser::parseBoxConstraints(loose.object("constraints")),
            (BoxConstraints{0, 30, 0, kInfinity}));
}

TEST(ValuesGeometry, BoxConstraintsWithAScopeTakeLengths) {
  auto doc = objectLine("#constraints maxWidth:50% minHeight:10vh maxHeight:7");
  TovikLengthScope unbounded{quillon::Size{100, 200}, BoxConstraints{}};
  // Half of an unbounded width means no limit, so the maximum width is infinity. 10vh of the
  // viewport height 200 is 20. Entries are read independently of one another, so the minimum of 20
  // stands next to the maximum of 7.
  EXPECT_EQ(TovikValueParser::parseBoxConstraints(doc.object("constraints"), unbounded),
            (BoxConstraints{0, kInfinity, 20, 7}));
  TovikLengthScope bounded{std::nullopt, BoxConstraints{0, 300, 0, 300}};
  // Here 50% of 300 is 150, and 10vh drops to 0 because the scope has no viewport.
  EXPECT_EQ(TovikValueParser::parseBoxConstraints(doc.object("constraints"), bounded),
            (BoxConstraints{0, 150, 0, 7}));

  std::vector<std::string> reported;
  TovikValueReportFunction report = [&](const std::string& key, const std::string&, const TovikValue&) {
    reported.push_back(key);
  };
  auto bad = objectLine("#constraints maxWidth:wide");
  // An unreadable maximum is reported and then treated as not given, even though the scope itself
  // has a bound of 300.
  EXPECT_EQ(TovikValueParser::parseBoxConstraints(bad.object("constraints", &report), bounded),
            BoxConstraints{});
  EXPECT_EQ(reported, std::vector<std::string>{"maxWidth"});
}

}  // namespace
}  // namespace tovik::render
