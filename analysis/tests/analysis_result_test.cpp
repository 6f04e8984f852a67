/*
 * Checks where the parser says elements lie and which element owns a parameter line written below
 * it. Each test parses a small text and compares spans, offsets and owners, with an observer
 * collecting indents that are odd. The last test covers replacing the diagnostics of a finished
 * result without copying its tree.
 */
#include "analysis/parser/analysis_result.h"

#include <gtest/gtest.h>

#include "analysis/parser/analyzing_parser.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {
namespace {

// Range offsets count UTF-16 units while the text is UTF-8, so `std::string::substr` would cut at
// the wrong place once the text leaves ASCII.
std::string spanText(const std::string& text, const SourceRange& range) {
  return base::utf16Substring(text, static_cast<std::size_t>(range.start.offset),
                              static_cast<std::size_t>(range.end.offset));
}

TEST(AnalyzingParser, RecordsFirstLineSpansAndParameterLines) {
  const std::string text = "Column\n  Text a size: 12\n    color: red\n  Row\n";
  AnalyzingObserver observer;
  const AnalysisResult result = AnalyzingParser::parse(text, &observer);
  const auto elements = result.elements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].first->name, "Column");
  EXPECT_EQ(spanText(text, elements[0].second), "Column");
  EXPECT_EQ(spanText(text, elements[1].second), "Text a size: 12");
  EXPECT_EQ(elements[2].first->name, "Row");
  language::TovikElement& textElement = *elements[1].first;
  const auto lines = result.paramLineOffsetsOf(textElement);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], 29);
  // This lookup takes a text offset, and 35 falls inside the `color: red` line; the one below
  // takes a zero-based line number.
  EXPECT_EQ(result.ownerElementForLine(35), &textElement);
  EXPECT_TRUE(result.isParamLineOfElement(2, textElement));
  EXPECT_FALSE(result.isParamLineOfElement(2, *elements[0].first));
  // Offset 2 lies in `Column`, an element's own line, which has no owner.
  EXPECT_EQ(result.ownerElementForLine(2), nullptr);
  EXPECT_EQ(result.elementAtOffset(10), &textElement);
  // The end of a span is outside it.
  EXPECT_EQ(result.elementAtOffset(6), nullptr);
  EXPECT_TRUE(observer.oddIndents.empty());
}

TEST(AnalyzingParser, OffsetsAreUtf16UnitsOnCyrillicAndEmoji) {
  const std::string text = "Text \"😀 привет\"\n   Text \"ещё\"\n";
  AnalyzingObserver observer;
  const AnalysisResult result = AnalyzingParser::parse(text, &observer);
  const auto elements = result.elements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(spanText(text, elements[0].second), "Text \"😀 привет\"");
  // The emoji counts as two units: 6 up to the opening quote, 2 for the emoji, 1 for the space, 6
  // letters and the closing quote make 16.
  EXPECT_EQ(elements[0].second.end.offset, 16);
  EXPECT_EQ(spanText(text, elements[1].second), "Text \"ещё\"");
  EXPECT_EQ(elements[1].second.start.offset, 20);
  EXPECT_EQ(elements[1].second.start.line, 1);
  EXPECT_EQ(elements[1].second.start.column, 3);
  ASSERT_EQ(observer.oddIndents.size(), 1u);
  // Each odd indent is the offset of the first character after it and its width: the newline at
  // 16, then three spaces, give 20 and 3.
  EXPECT_EQ(observer.oddIndents[0], (std::pair<std::int64_t, int>{20, 3}));
}

TEST(AnalysisResult, WithDiagnosticsSharesTheRest) {
  const AnalysisResult result = AnalyzingParser::parse("Text\n");
  const AnalysisResult other = result.withDiagnostics({Diagnostic{DiagnosticSeverity::hint, {}, "m", "c", {}}});
  EXPECT_EQ(other.tree(), result.tree());
  // Comparing addresses proves that the spans are shared, not merely equal.
  EXPECT_EQ(&other.elementSpans(), &result.elementSpans());
  EXPECT_EQ(other.diagnostics.size(), 1u);
  EXPECT_TRUE(result.diagnostics.empty());
}

}  // namespace
}  // namespace tovik::analysis
