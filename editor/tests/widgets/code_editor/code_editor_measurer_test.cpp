#include <gtest/gtest.h>

#include "editor/widgets/code_editor/editor_measurer.h"

namespace tovik::editor {
namespace code_editor_measurer_test {

quillon::TextStyle measurerStyle() {
  quillon::TextStyle style;
  style.fontFamily = "DejaVu Sans Mono";
  style.fontSize = 13;
  style.letterSpacing = 0.8;
  style.wordSpacing = 2.0;
  style.height = 1.5;
  return style;
}

struct MeasurerFixture : ::testing::Test {
  EditorMeasurer measurer{measurerStyle()};
};

TEST_F(MeasurerFixture, MetricsComeFromTheBaseStyle) {
  EXPECT_GT(measurer.lineHeight(), 13);
  EXPECT_GT(measurer.approxCharWidth(), 0);
  EXPECT_GT(measurer.columnWidth(), 0);
}

TEST_F(MeasurerFixture, GutterGrowsWithTheDigits) {
  const double one = measurer.gutterWidth(9);
  EXPECT_DOUBLE_EQ(one, measurer.approxCharWidth() + 24);
  EXPECT_DOUBLE_EQ(measurer.gutterWidth(10), 2 * measurer.approxCharWidth() + 24);
  EXPECT_DOUBLE_EQ(measurer.gutterWidth(100), 3 * measurer.approxCharWidth() + 24);
}

TEST_F(MeasurerFixture, CaretXIsClampedIntoTheText) {
  const double end = measurer.xFromCol("abcd", 4);
  EXPECT_DOUBLE_EQ(measurer.xFromCol("abcd", 40), end);
  EXPECT_DOUBLE_EQ(measurer.xFromCol("abcd", -3), 0);
  EXPECT_GT(end, measurer.xFromCol("abcd", 2));
}

TEST_F(MeasurerFixture, GapsMoveEverythingFromTheirColumnOn) {
  const std::string line = "color: #FF0000";
  const double plain5 = measurer.xFromCol(line, 5);
  const double plain4 = measurer.xFromCol(line, 4);
  EXPECT_NEAR(measurer.xFromCol(line, 5, {5}, 15), plain5 + 15, 0.01);
  EXPECT_NEAR(measurer.xFromCol(line, 4, {5}, 15), plain4, 0.01);
  EXPECT_NEAR(measurer.xFromCol(line, 9, {0}, 15), measurer.xFromCol(line, 9), 0.01);
  EXPECT_NEAR(measurer.xFromCol(line, 9, {5}, 0), measurer.xFromCol(line, 9), 0.01);
}

TEST_F(MeasurerFixture, LeadingSpacesAreDrawnTwoColumnsWide) {
  const auto widened = measurer.widenLeadingIndent({StyledRun{"  ab  c", std::nullopt}});
  ASSERT_EQ(widened.size(), 2u);
  EXPECT_EQ(widened[0].text, "  ");
  EXPECT_DOUBLE_EQ(*widened[0].style->letterSpacing, 0.8 + measurer.columnWidth());
  EXPECT_EQ(widened[1], (StyledRun{"ab  c", std::nullopt}));
  const auto spaces = measurer.widenLeadingIndent({StyledRun{"   ", std::nullopt}});
  ASSERT_EQ(spaces.size(), 1u);
  EXPECT_EQ(spaces[0].text, "   ");
  const std::vector<StyledRun> tab{StyledRun{"\tx", std::nullopt}};
  EXPECT_EQ(measurer.widenLeadingIndent(tab), tab);
  EXPECT_GT(measurer.xFromCol("  x", 2), measurer.xFromCol("xxx", 2) * 1.5);
  EXPECT_NEAR(measurer.indentEdgeX(2), measurer.xFromCol("  x", 2), 0.01);
}

TEST_F(MeasurerFixture, GapCutsRunsAtTheWidenedCharacter) {
  quillon::TextStyle red;
  red.color = quillon::Color(0xFFFF0000);
  const auto runs =
      measurer.reserveInlineGaps({{"ab", std::nullopt}, {"", red}, {"cde", red}}, {0, 3, 5}, 15);
  std::vector<std::string> pieces;
  for (const auto& run : runs) pieces.push_back(run.text);
  EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "", "c", "d", "e"}));
  EXPECT_DOUBLE_EQ(*runs[2].style->letterSpacing, 15);
  EXPECT_EQ(runs[2].style->color, red.color);
  EXPECT_FALSE(runs[3].style->letterSpacing);
  EXPECT_DOUBLE_EQ(*runs[4].style->letterSpacing, 15);
}

TEST_F(MeasurerFixture, ColumnUnderX) {
  const std::string line = "abcdef";
  const double x3 = measurer.xFromCol(line, 3);
  const double x4 = measurer.xFromCol(line, 4);
  EXPECT_EQ(measurer.colFromX(line, {}, x3 + (x4 - x3) * 0.3), 3);
  EXPECT_EQ(measurer.colFromX(line, {}, x3 + (x4 - x3) * 0.7), 4);
  EXPECT_EQ(measurer.colFromX(line, {}, -50), 0);
  EXPECT_EQ(measurer.colFromX(line, {}, 5000), 6);
}

TEST_F(MeasurerFixture, TheLastLayoutIsReused) {
  (void)measurer.xFromCol("same line", 2, {3}, 15);
  const int after = measurer.layoutCount();
  (void)measurer.xFromCol(std::string("same ") + "line", 5, std::vector<int>{3}, 15);
  EXPECT_EQ(measurer.layoutCount(), after);
  (void)measurer.xFromCol("same line", 5, {4}, 15);
  EXPECT_EQ(measurer.layoutCount(), after + 1);
  auto runs = std::make_shared<const std::vector<StyledRun>>(std::vector<StyledRun>{{"ab", std::nullopt}});
  (void)measurer.xFromColSpans(runs, 1, 2);
  (void)measurer.xFromColSpans(runs, 2, 2);
  EXPECT_EQ(measurer.layoutCount(), after + 2);
  // Rows rebuilt with equal runs, and lines laid out before the last one, are not laid out again.
  auto equalCopy = std::make_shared<const std::vector<StyledRun>>(*runs);
  const double x = measurer.xFromColSpans(equalCopy, 2, 2);
  (void)measurer.xFromCol("same line", 5, {3}, 15);
  EXPECT_EQ(measurer.layoutCount(), after + 2);
  EXPECT_EQ(measurer.xFromColSpans(runs, 2, 2), x);
  quillon::TextStyle spaced;
  spaced.letterSpacing = 4;
  auto styled = std::make_shared<const std::vector<StyledRun>>(std::vector<StyledRun>{{"ab", spaced}});
  EXPECT_GT(measurer.xFromColSpans(styled, 2, 2), x);
  EXPECT_EQ(measurer.layoutCount(), after + 3);
}

}  // namespace code_editor_measurer_test
}  // namespace tovik::editor
