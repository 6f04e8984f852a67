/*
 * Checks block parsing with parseMarkdown, which gives a list of typed blocks, and inline parsing
 * with parseMarkdownSpans, which gives styled spans. blockAs picks a block by index and type, and
 * spansText flattens its spans into one string, so an expected result can be written as a literal.
 * Blocks are tested from paragraphs through tables, then the inline marks alone, and the last test
 * feeds large repeated input.
 */
#include <gtest/gtest.h>

#include "language/markdown/markdown_parser.h"

namespace tovik::language {
namespace {

// Span borders, styles and links all show in the joined string, so one comparison covers them. An
// empty list gives an empty string.
std::string spansText(const MdSpans& spans) {
  std::string out;
  for (const auto& span : spans) out += (out.empty() ? "" : " ") + toString(span);
  return out;
}

template <class T>
const T& blockAs(const std::vector<MdBlock>& blocks, std::size_t i) {
  // EXPECT_LT records a bad index but does not stop; blocks.at then throws instead of reading past
  // the end. The returned reference points into blocks, so the list must outlive it.
  EXPECT_LT(i, blocks.size());
  EXPECT_TRUE(std::holds_alternative<T>(blocks.at(i))) << "block " << i << " is alternative " << blocks.at(i).index();
  return std::get<T>(blocks.at(i));
}

TEST(MarkdownTest, ParagraphsLinesAndLineEnds) {
  EXPECT_EQ(parseMarkdown("a\r\nb\r\n\r\nc"), parseMarkdown("a\nb\n\nc"));
  // Outer blanks are trimmed and the first two lines join with one space. The line of three spaces
  // counts as blank and ends the paragraph, which makes "third" the second block.
  auto blocks = parseMarkdown("  first line  \n second\n   \nthird");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(spansText(blockAs<MdParagraph>(blocks, 0).spans), "MdSpan(\"first line second\")");
  EXPECT_TRUE(parseMarkdown("").empty());
  EXPECT_TRUE(parseMarkdown(" \n\t\n").empty());
  EXPECT_TRUE(parseMarkdownSpans("").empty());
}

TEST(MarkdownTest, HeadingsQuotesAndRules) {
  // Nine lines give nine blocks: quote lines next to each other are not merged, seven hashes make
  // a plain paragraph, and "- - -" is a rule although it begins like a list item.
  auto blocks = parseMarkdown("# Title\n###### Six\n####### seven\n> quoted\n>also\n- - -\n***\ntext\n---");
  ASSERT_EQ(blocks.size(), 9u);
  EXPECT_EQ(blockAs<MdHeading>(blocks, 0).level, 1);
  EXPECT_EQ(blockAs<MdHeading>(blocks, 1).level, 6);
  EXPECT_EQ(spansText(blockAs<MdParagraph>(blocks, 2).spans), "MdSpan(\"####### seven\")");
  EXPECT_EQ(spansText(blockAs<MdQuote>(blocks, 3).spans), "MdSpan(\"quoted\")");
  EXPECT_EQ(spansText(blockAs<MdQuote>(blocks, 4).spans), "MdSpan(\"also\")");
  blockAs<MdRule>(blocks, 5);
  blockAs<MdRule>(blocks, 6);
  blockAs<MdParagraph>(blocks, 7);
  blockAs<MdRule>(blocks, 8);  // "---" after a paragraph line is a rule, not a heading underline
}

TEST(MarkdownTest, ListItems) {
  auto blocks = parseMarkdown("  - [X] done\n- [ ] todo\n- [y] other\n* plain\n3) third\n12. twelfth\n"
                              "99999999999999999999. huge");
  ASSERT_EQ(blocks.size(), 7u);
  const auto& done = blockAs<MdListItem>(blocks, 0);
  EXPECT_EQ(done.indent, 1);
  EXPECT_EQ(done.checked, std::optional<bool>(true));
  EXPECT_EQ(spansText(done.spans), "MdSpan(\"done\")");
  EXPECT_EQ(blockAs<MdListItem>(blocks, 1).checked, std::optional<bool>(false));
  const auto& other = blockAs<MdListItem>(blocks, 2);
  EXPECT_FALSE(other.checked);
  EXPECT_EQ(spansText(other.spans), "MdSpan(\"[y] other\")");
  EXPECT_FALSE(blockAs<MdListItem>(blocks, 3).number);
  EXPECT_EQ(blockAs<MdListItem>(blocks, 4).number, std::optional<std::int64_t>(3));
  EXPECT_EQ(blockAs<MdListItem>(blocks, 5).number, std::optional<std::int64_t>(12));
  // Twenty nines do not fit in std::int64_t, whose largest value has nineteen digits. The line
  // stays a list item and gets the number 1.
  EXPECT_EQ(blockAs<MdListItem>(blocks, 6).number, std::optional<std::int64_t>(1));
}

TEST(MarkdownTest, FencedCode) {
  // A fence that is never closed takes the rest of the text, with its blanks and empty lines
  // unchanged.
  auto open = parseMarkdown("intro\n```js\n  keep  \n\nrest");
  ASSERT_EQ(open.size(), 2u);
  const auto& code = blockAs<MdCodeBlock>(open, 1);
  EXPECT_EQ(code.language, std::optional<std::string>("js"));
  EXPECT_EQ(code.code, "  keep  \n\nrest");
  // The second fence line ends the first block even though it carries a word. Otherwise there
  // would be one block holding "```js\nafter".
  auto empty = parseMarkdown("```\n```js\nafter");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(blockAs<MdCodeBlock>(empty, 0), (MdCodeBlock{"", std::nullopt}));
}

TEST(MarkdownTest, Tables) {
  auto blocks = parseMarkdown("before\n| a | b | c |\n|:--|:-:|--:|\n| 1 |\n|1|2|3|4|\nx \\| y | z\nafter");
  ASSERT_EQ(blocks.size(), 3u);
  blockAs<MdParagraph>(blocks, 0);
  const auto& table = blockAs<MdTable>(blocks, 1);
  ASSERT_EQ(table.header.size(), 3u);
  EXPECT_EQ(table.aligns, (std::vector<MdAlign>{MdAlign::start, MdAlign::center, MdAlign::end}));
  ASSERT_EQ(table.rows.size(), 3u);
  // The row "| 1 |" is filled up with empty cells to the header's three columns, so rows can be
  // indexed by column.
  EXPECT_EQ(table.rows[0].size(), 3u);
  EXPECT_TRUE(table.rows[0][1].empty());
  EXPECT_EQ(spansText(table.rows[1][2]), "MdSpan(\"3\")");
  EXPECT_EQ(spansText(table.rows[2][0]), "MdSpan(\"x | y\")");
  EXPECT_EQ(toString(MdAlign::center), "MdAlign.center");

  // A line with a pipe above "---" makes a table even when the delimiter row has too few cells;
  // the missing alignment becomes start. Without a pipe, as in "a b" below, "---" is a rule.
  auto bare = parseMarkdown("a | b\n---");
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(blockAs<MdTable>(bare, 0).aligns, (std::vector<MdAlign>{MdAlign::start, MdAlign::start}));
  auto rule = parseMarkdown("a b\n---");
  ASSERT_EQ(rule.size(), 2u);
  blockAs<MdRule>(rule, 1);
}

TEST(MarkdownTest, InlineMarks) {
  EXPECT_EQ(spansText(parseMarkdownSpans("`x*` plain **bold *both***")),
            "MdSpan(\"x*\" c) MdSpan(\" plain \") MdSpan(\"bold \" b) MdSpan(\"both\" b i)");
  // A mark that is never closed still styles everything to the end, and a link inside it keeps the
  // bold.
  EXPECT_EQ(spansText(parseMarkdownSpans("**see [the docs](https://x.io/a) now")),
            "MdSpan(\"see \" b) MdSpan(\"the docs\" b →https://x.io/a) MdSpan(\" now\" b)");
  EXPECT_EQ(spansText(parseMarkdownSpans("[no](a b)")), "MdSpan(\"[no](a b)\")");
  EXPECT_EQ(spansText(parseMarkdownSpans("snake_case")), "MdSpan(\"snake\") MdSpan(\"case\" i)");
  // Two underscores are not a bold mark: the first stays as text and the second begins italics.
  EXPECT_EQ(spansText(parseMarkdownSpans("a__b")), "MdSpan(\"a_\") MdSpan(\"b\" i)");
  EXPECT_EQ(spansText(parseMarkdownSpans("lone ` tick")), "MdSpan(\"lone ` tick\")");
}

TEST(MarkdownTest, HostileInputStaysLinear) {
  std::string many(200000, '*');
  EXPECT_TRUE(parseMarkdownSpans(many).empty());
  std::string brackets(100000, '[');
  // The first bracket opens the link, so the other 99999 become its text.
  auto one = parseMarkdownSpans(brackets + "](x)");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text.size(), 99999u);
  EXPECT_EQ(one[0].href, std::optional<std::string>("x"));
  std::string tails;
  // No opening here ever finds its ")". Searching to the end afresh for each of the 20000 would
  // take hundreds of millions of steps; the test has no clock, so that would show only as a long
  // run.
  for (int i = 0; i < 20000; ++i) tails += "[](x";
  EXPECT_EQ(parseMarkdownSpans(tails).size(), 1u);
}

}  // namespace
}  // namespace tovik::language
