#include "analysis/parser/element_ranges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/parser/analyzing_parser.h"
#include "base/text/utf8.h"
#include "language/elements/element_tree_walk.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {
namespace element_ranges_test {

std::string spanText(const std::string& text, const SourceRange& range) {
  return base::utf16Substring(text, static_cast<std::size_t>(range.start.offset),
                              static_cast<std::size_t>(range.end.offset));
}

void expectSameRange(const SourceRange& actual, const SourceRange& expected, const std::string& label) {
  for (const auto& [a, e] : {std::pair{actual.start, expected.start}, std::pair{actual.end, expected.end}}) {
    EXPECT_EQ(a.offset, e.offset) << label;
    EXPECT_EQ(a.line, e.line) << label;
    EXPECT_EQ(a.column, e.column) << label;
  }
}

// Nesting, parameter lines and blank lines put the next element several lines on; letters of one
// and two units move the columns; the last line has no line feed.
const std::string kDocument =
    "// a screen\n"
    "\n"
    "Column gap: 8\n"
    "  Text \"привет 😀\" size: 12\n"
    "    color: red\n"
    "    weight: bold\n"
    "\n"
    "\n"
    "  Row\n"
    "    #style padding: 4\n"
    "    Text \"ещё\"\n"
    "Icon name: add";

}  // namespace element_ranges_test

namespace {

using element_ranges_test::expectSameRange;
using element_ranges_test::kDocument;

TEST(ElementRanges, WalkedRangesAreTheLookedUpOnes) {
  const AnalysisResult result = AnalyzingParser::parse(kDocument);
  const ElementRanges elements = result.elements();
  std::vector<std::string> texts;
  std::size_t index = 0;
  for (const auto& [element, range] : elements) {
    const std::string label = *element->name;
    texts.push_back(element_ranges_test::spanText(kDocument, range));
    expectSameRange(range, result.sourceMap().rangeForOffsets(range.start.offset, range.end.offset), label);
    const std::optional<SourceRange> found = result.rangeOfElement(*element);
    ASSERT_TRUE(found) << label;
    expectSameRange(range, *found, label);
    const auto [atElement, atRange] = elements[index];
    EXPECT_EQ(atElement, element) << label;
    EXPECT_EQ(elements.elementAt(index), element) << label;
    expectSameRange(atRange, range, label);
    ++index;
  }
  EXPECT_EQ(index, elements.size());
  EXPECT_EQ(texts, (std::vector<std::string>{"Column gap: 8", "Text \"привет 😀\" size: 12", "Row", "#style padding: 4",
                                             "Text \"ещё\"", "Icon name: add"}));
  // Columns count UTF-16 units, and the last line ends at the text's end.
  EXPECT_EQ(elements[4].second.start.line, 10);
  EXPECT_EQ(elements[4].second.end.column, 14);
  EXPECT_EQ(elements[5].second.end.offset, static_cast<std::int32_t>(base::utf16Length(kDocument)));
}

// A span's end is outside it, and a nested element's own line names it, not its parent.
TEST(ElementRanges, OffsetsAtSpanEdgesFindTheirElement) {
  const AnalysisResult result = AnalyzingParser::parse(kDocument);
  for (const auto& [element, range] : result.elements()) {
    EXPECT_EQ(result.elementAtOffset(range.start.offset), element) << *element->name;
    EXPECT_EQ(result.elementAtOffset(range.end.offset - 1), element) << *element->name;
    EXPECT_NE(result.elementAtOffset(range.end.offset), element) << *element->name;
  }
  EXPECT_EQ(result.elementAtOffset(0), nullptr);
}

// What a macro use expands to and what an import brings come from no line of this document.
TEST(ElementRanges, ElementsNoLineProducedHaveNoRange) {
  const std::string text = "import card\n@Card $title\n  Text $title\n$Card title: \"A\"\nColumn\n  $Card title: \"B\"\n";
  const AnalysisResult result = AnalyzingParser::parse(text);
  std::set<const language::TovikElement*> walked;
  for (const auto& [element, range] : result.elements()) walked.insert(element);
  std::size_t withoutRange = 0;
  language::visitDescendants(*result.tree(), [&](const language::TovikElement& element) {
    const bool recorded = walked.contains(&element);
    EXPECT_EQ(result.rangeOfElement(element).has_value(), recorded) << element.name.value_or("?");
    if (!recorded) ++withoutRange;
  });
  EXPECT_GT(withoutRange, 0u);
}

// Spans recorded after the first seal are found beside the earlier ones, and the first span of
// an element stays its span.
TEST(ElementSpans, SpansAddedAfterSealingAreFound) {
  const AnalysisResult parsed = AnalyzingParser::parse("Column\n  Text a\n  Text b\n  Row\n");
  std::vector<language::TovikElement*> elements;
  for (const auto& [element, range] : parsed.elements()) elements.push_back(element);
  ASSERT_EQ(elements.size(), 4u);
  ElementSpans spans;
  EXPECT_TRUE(spans.addIfAbsent(*elements[2], 20, 26));
  EXPECT_TRUE(spans.addIfAbsent(*elements[0], 0, 6));
  spans.seal();
  EXPECT_EQ(spans.find(*elements[1]), nullptr);
  EXPECT_TRUE(spans.addIfAbsent(*elements[1], 9, 15));
  EXPECT_FALSE(spans.addIfAbsent(*elements[0], 40, 41));
  spans.seal();
  EXPECT_EQ(spans.find(*elements[3]), nullptr);
  const std::vector<std::pair<int, int>> expected = {{0, 6}, {9, 15}, {20, 26}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ElementSpans::Entry* entry = spans.find(*elements[i]);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->element, elements[i]);
    EXPECT_EQ(std::pair(entry->start, entry->end), expected[i]) << i;
  }
  EXPECT_EQ(spans.entries().front().element, elements[2]);
}

}  // namespace
}  // namespace tovik::analysis
