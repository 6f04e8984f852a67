#include "analysis/source/source_map.h"

#include <gtest/gtest.h>

namespace tovik::analysis {
namespace {

TEST(SourceMap, LineTableAndLookups) {
  struct Case {
    std::string text;
    std::vector<std::int32_t> starts;
    std::int64_t offset;
    std::int64_t line;
    std::int64_t column;
  };
  const Case cases[] = {
      {"", {0}, 0, 0, 0},
      {"a\nb", {0, 2}, 1, 0, 1},
      {"a\nb", {0, 2}, 2, 1, 0},
      {"a\r\nb", {0, 3}, 1, 0, 1},
      {"a\r\nb", {0, 3}, 3, 1, 0},
      {"a\n", {0, 2}, 2, 1, 0},
      // Not clamped: past the end stays on the last line, negative lands on line 0.
      {"ab\ncd", {0, 3}, 9, 1, 6},
      {"ab\ncd", {0, 3}, -2, 0, -2},
      // Lines and columns count UTF-16 units: Cyrillic letters are one unit, an emoji two.
      {"Привет\nмир", {0, 7}, 8, 1, 1},
      {"a😀\nb", {0, 4}, 4, 1, 0},
  };
  for (const Case& c : cases) {
    const SourceMap map = SourceMap::fromString(c.text);
    EXPECT_EQ(map.lineStarts(), c.starts) << c.text;
    const SourceLocation at = map.locationForOffset(c.offset);
    EXPECT_EQ(at.offset, c.offset) << c.text;
    EXPECT_EQ(at.line, c.line) << c.text;
    EXPECT_EQ(at.column, c.column) << c.text;
  }
}

// From any line, before or past the offset's own and past the table, the answer is the search's.
TEST(SourceMap, LocationNearAgreesWithTheSearchFromAnyLine) {
  for (const std::string text : {"", "a", "\n\n\n", "ab\n\ncd\r\n😀e\n\n\n\n\n\n\nlast"}) {
    const SourceMap map = SourceMap::fromString(text);
    const auto lines = static_cast<std::int32_t>(map.lineStarts().size());
    for (std::int64_t offset = -2; offset <= static_cast<std::int64_t>(text.size()) + 2; ++offset) {
      const SourceLocation expected = map.locationForOffset(offset);
      for (std::int32_t hint = 0; hint <= lines + 1; ++hint) {
        const SourceLocation near = map.locationNear(offset, hint);
        EXPECT_EQ(near.offset, expected.offset) << text << " @" << offset << " from " << hint;
        EXPECT_EQ(near.line, expected.line) << text << " @" << offset << " from " << hint;
        EXPECT_EQ(near.column, expected.column) << text << " @" << offset << " from " << hint;
      }
    }
  }
}

TEST(SourceMap, EqualityIsByOffsetOnly) {
  EXPECT_EQ((SourceLocation{5, 1, 2}), (SourceLocation{5, 3, 0}));
  EXPECT_NE((SourceLocation{5, 1, 2}), (SourceLocation{6, 1, 2}));
  EXPECT_EQ((SourceRange{{1, 0, 1}, {4, 0, 4}}), (SourceRange{{1, 9, 9}, {4, 9, 9}}));
  EXPECT_EQ((SourceRange{{12, 1, 2}, {17, 1, 7}}).toString(),
            "SourceRange(SourceLocation(12, line: 1, column: 2), SourceLocation(17, line: 1, column: 7))");
}

TEST(TextOffsets, ConvertsBetweenBytesCodePointsAndUtf16) {
  // "д" is 2 bytes / 1 unit, "😀" 4 bytes / 1 code point / 2 units.
  const std::string text = "aд😀b";
  const TextOffsets offsets(text);
  EXPECT_EQ(offsets.utf16Length(), 5);
  EXPECT_EQ(offsets.codePointLength(), 4);
  const std::int64_t unitsOfCodePoints[] = {0, 1, 2, 4, 5};
  for (std::int64_t cp = 0; cp <= 4; ++cp) EXPECT_EQ(offsets.utf16FromCodePoint(cp), unitsOfCodePoints[cp]) << cp;
  EXPECT_EQ(offsets.codePointFromUtf16(4), 3);
  // Inside the surrogate pair: the start of the emoji.
  EXPECT_EQ(offsets.codePointFromUtf16(3), 2);
  EXPECT_EQ(offsets.byteFromUtf16(3), 3u);
  EXPECT_EQ(offsets.byteFromUtf16(4), 7u);
  EXPECT_EQ(offsets.utf16FromByte(7), 4);
  EXPECT_EQ(offsets.utf16FromByte(100), 5);
}

TEST(TextOffsets, LongMixedTextAgreesWithAFullScan) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += i % 7 == 0 ? "😀" : i % 3 == 0 ? "ж" : "x";
  const TextOffsets offsets(text);
  std::int64_t units = 0;
  std::int64_t codePoint = 0;
  for (std::size_t byte = 0; byte < text.size(); ++codePoint) {
    EXPECT_EQ(offsets.utf16FromCodePoint(codePoint), units);
    EXPECT_EQ(offsets.byteFromUtf16(units), byte);
    EXPECT_EQ(offsets.codePointFromUtf16(units), codePoint);
    const auto lead = static_cast<unsigned char>(text[byte]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += length == 4 ? 2 : 1;
    byte += length;
  }
  EXPECT_EQ(offsets.utf16Length(), units);
}

TEST(SourceMap, PlacesParserCodePointOffsets) {
  const SourceMap map = SourceMap::fromString("😀😀\nТекст x");
  // Code point 3 is "Т", at UTF-16 offset 5 (line 1, column 0).
  const SourceLocation at = map.locationForCodePoint(3);
  EXPECT_EQ(at.offset, 5);
  EXPECT_EQ(at.line, 1);
  EXPECT_EQ(at.column, 0);
}

}  // namespace
}  // namespace tovik::analysis

#include "analysis/parser/analyzing_parser.h"

namespace tovik::analysis {
namespace {

// A result finds each of its elements' ranges once its spans are sealed, and none of another's.
TEST(ElementSpans, SealedSpansFindTheirOwnElementsOnly) {
  const AnalysisResult result = AnalyzingParser::parse("Column\n  Text \"a\"\n  Row\n    Text \"b\"\n");
  const AnalysisResult other = AnalyzingParser::parse("Column\n  Text \"c\"\n");
  ASSERT_EQ(result.elements().size(), 4u);
  for (const auto& [element, range] : result.elements()) {
    EXPECT_EQ(result.rangeOfElement(*element), range) << *element->name;
  }
  EXPECT_EQ(result.elements()[3].second.start.line, 3);
  for (const auto& [element, range] : other.elements()) EXPECT_FALSE(result.rangeOfElement(*element));
}

}  // namespace
}  // namespace tovik::analysis
