/*
 * Checks how a Markdown element turns its text into views. Tests wrap the markdown in a
 * one-element document, render it, then search the built view tree for texts, styles, paddings and
 * sizes. Small tables are built whole, while large ones go through LazyMarkdownTable, which builds
 * the cells near the visible area and shares its layout and sideways scroll controller with the
 * tests. Views are fetched again after a new render or scroll, because the lists hold plain
 * pointers into the built tree. The last test compares a whole frame with a stored picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quillon/layout/container.h"
#include "quillon/material/divider.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/theme/theme_data.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/markdown/markdown_lazy_table.h"
#include "render/builders/widgets/markdown/tovik_markdown_widget.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace markdown_element_test {

// A one-element document holding the markdown text as an attribute, with the given extra attributes.
std::string markdownDocument(const std::string& markdown, const std::string& extra = "") {
  // The markdown sits inside a quoted attribute, so a line break becomes a backslash and n, and
  // quotes and backslashes get a backslash in front. The extra text follows the closing quote as
  // it is, which is why callers start it with a space.
  std::string quoted;
  for (char c : markdown) {
    if (c == '\n') quoted += "\\n";
    else if (c == '"' || c == '\\') quoted += std::string("\\") + c;
    else quoted += c;
  }
  return "Markdown \"" + quoted + "\"" + extra + "\n";
}

// The text of a built text view: its data, else its runs joined.
std::string markdownTextOf(const quillon::Text& text) {
  if (!text.span) return text.data;
  // Joins one level of runs: a span's own text, then its direct children. Runs nested deeper would
  // be left out.
  std::string joined = text.span->text;
  for (const quillon::TextSpan& run : text.span->children) joined += run.text;
  return joined;
}

// Matches the whole text, not a part of it, and returns the first hit in the given order or null.
// The result points into the tree and is not owned by the caller.
const quillon::Text* markdownFindText(const std::vector<const quillon::Text*>& texts, const std::string& wanted) {
  for (const quillon::Text* text : texts)
    if (markdownTextOf(*text) == wanted) return text;
  return nullptr;
}

// Taking the expected colour from the light theme keeps the link and checkbox tests in step with a
// change of palette.
quillon::Color themePrimary() { return quillon::ThemeData::light().colorScheme.primary(); }

}  // namespace markdown_element_test

namespace md = markdown_element_test;

class MarkdownElementTest : public testing::HeadlessDocumentTest {};

TEST_F(MarkdownElementTest, BlocksBecomeHeadingsParagraphsQuotesListsCodeRulesAndTables) {
  show(md::markdownDocument("# Title\n\nSome **bold** and `code`.\n\n> quoted\n\n- bullet\n3. third\n\n```\nint x;\n```\n\n"
                            "---\n\n| A | B |\n|---|--:|\n| 1 | 2 |\n"),
       {400, 600});
  const auto texts = views<quillon::Text>();
  const quillon::Text* title = md::markdownFindText(texts, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->span->style.fontSize, 28.0) << "no base size: 14 x 2";
  EXPECT_EQ(title->span->style.fontWeight, quillon::FontWeight{700});

  // A paragraph is one text view whose formatted pieces are child runs, so it is found by its
  // joined text and the styles are then looked for run by run.
  const quillon::Text* paragraph = md::markdownFindText(texts, "Some bold and code.");
  ASSERT_NE(paragraph, nullptr);
  bool sawBold = false, sawCode = false;
  for (const auto& run : paragraph->span->children) {
    sawBold = sawBold || (run.text == "bold" && run.style.fontWeight == quillon::FontWeight{700});
    sawCode = sawCode || (run.text == "code" && run.style.fontFamily == "monospace");
  }
  EXPECT_TRUE(sawBold);
  EXPECT_TRUE(sawCode);

  const quillon::Text* quote = md::markdownFindText(texts, "quoted");
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->span->style.fontStyle, quillon::FontStyle::italic);

  EXPECT_NE(md::markdownFindText(texts, "•"), nullptr);
  // The marker keeps the number written in the source, although this is the first numbered item.
  EXPECT_NE(md::markdownFindText(texts, "3."), nullptr);
  const quillon::Text* code = md::markdownFindText(texts, "int x;");
  ASSERT_NE(code, nullptr);
  // A code block carries its font in the view's own style, unlike headings and paragraphs, whose
  // style sits in the span.
  EXPECT_EQ(code->style.fontFamily, "monospace");
  // The one divider comes from the --- line; the dashes under the table header must not add
  // another.
  EXPECT_EQ(views<quillon::Divider>().size(), 1u);

  const quillon::Text* header = md::markdownFindText(texts, "A");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->span->style.fontWeight, quillon::FontWeight{700});
  // The --: under column B aligns its cells to the end, seen here on the body cell.
  const quillon::Text* right = md::markdownFindText(texts, "2");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->textAlign, quillon::TextAlign::end);
  // The table brings the single scroll view of this document, and it moves sideways.
  const auto scrolls = views<quillon::SingleChildScrollView>();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0]->scrollDirection, quillon::Axis::horizontal);
}

TEST_F(MarkdownElementTest, EmptyOrBlankTextGivesAZeroSizeBox) {
  // Covers both a missing text and one made of spaces and line breaks, which has a length but
  // nothing to show.
  for (const std::string& document : {std::string("Markdown\n"), md::markdownDocument("   \n  \n")}) {
    show(document, {200, 200});
    EXPECT_TRUE(views<quillon::Column>().empty()) << document;
    EXPECT_EQ(rectOf<TovikMarkdownWidget>().size(), (quillon::Size{0, 0})) << document;
  }
  show("Markdown text: \"from the attribute\"\n", {200, 200});
  EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "from the attribute"), nullptr);
}

TEST_F(MarkdownElementTest, HeadingSizesFollowTheLevelFactors) {
  show(md::markdownDocument("### Three\n\n###### Six\n"), {300, 300});
  const auto texts = views<quillon::Text>();
  // Without a style the base size is 14, so level three gives 14 x 1.35 = 18.9 and level six stays
  // at the base.
  EXPECT_DOUBLE_EQ(*md::markdownFindText(texts, "Three")->span->style.fontSize, 14 * 1.35);
  EXPECT_DOUBLE_EQ(*md::markdownFindText(texts, "Six")->span->style.fontSize, 14.0);
}

TEST_F(MarkdownElementTest, LinksAndCheckedBoxesTakeTheLinkColourAndTheThemePrimaryWithoutOne) {
  show(md::markdownDocument("See [docs](http://x).\n\n- [x] done\n- [ ] open\n"), {300, 300});
  const auto texts = views<quillon::Text>();
  const quillon::Text* paragraph = md::markdownFindText(texts, "See docs.");
  ASSERT_NE(paragraph, nullptr);
  // The runs are "See ", "docs" and ".", so the link is the second child.
  const quillon::TextSpan& link = paragraph->span->children.at(1);
  EXPECT_EQ(link.style.color, md::themePrimary());
  ASSERT_TRUE(link.style.decoration);
  EXPECT_TRUE(link.style.decoration->underline);
  const auto icons = views<quillon::RichText>();
  // Checkboxes are icons drawn as RichText. The size of 18 tells them from other rich text, and
  // they come in document order, so the ticked box is first.
  std::vector<const quillon::RichText*> boxes;
  for (const quillon::RichText* icon : icons)
    if (icon->text.style.fontSize == 18.0) boxes.push_back(icon);
  ASSERT_EQ(boxes.size(), 2u) << "both boxes at the base size 14 + 4";
  EXPECT_EQ(boxes[0]->text.style.color, md::themePrimary());
  EXPECT_NE(boxes[1]->text.style.color, md::themePrimary());

  show(md::markdownDocument("[docs](http://x)\n", " linkColor: 0xFFFF0000"), {300, 300});
  EXPECT_EQ(md::markdownFindText(views<quillon::Text>(), "docs")->span->children.at(0).style.color,
            quillon::Color(0xFFFF0000));
}

TEST_F(MarkdownElementTest, WrongKindsOfStyleAndLinkColourAreReportedAndFallBack) {
  // The colour is quoted here, which makes it text. The same digits written as a number are
  // accepted in the test above.
  show(md::markdownDocument("[docs](http://x)\n", " linkColor: \"#FFFF0000\"") , {300, 300});
  EXPECT_TRUE(reported("linkColor", "Color"));
  EXPECT_EQ(md::markdownFindText(views<quillon::Text>(), "docs")->span->children.at(0).style.color, md::themePrimary());

  show("Markdown \"# Big\"\n  #style fontSize:16\n", {300, 300});
  EXPECT_TRUE(reported("style", "TextStyle"));
  // Had the rejected style been used, the heading would be 16 x 2 = 32. The 28 shows that the base
  // size of 14 still holds.
  EXPECT_EQ(md::markdownFindText(views<quillon::Text>(), "Big")->span->style.fontSize, 28.0);
}

TEST_F(MarkdownElementTest, NestedItemsIndentBySixteenPerLevel) {
  show(md::markdownDocument("- top\n    - deep\n"), {300, 300});
  const auto paddings = views<quillon::Padding>();
  std::vector<double> lefts;
  // A vertical padding of 2 on both sides picks out the list items. Four leading spaces count as
  // two levels, so the inner item stands at 2 x 16 = 32.
  for (const quillon::Padding* padding : paddings)
    if (padding->padding.top == 2 && padding->padding.bottom == 2) lefts.push_back(padding->padding.left);
  EXPECT_EQ(lefts, (std::vector<double>{0, 32}));
}

TEST_F(MarkdownElementTest, SelectableTextEverywhereButCodeBlocks) {
  show(md::markdownDocument("# Head\n\npara\n\n- item\n\n```\ncode\n```\n\n| H |\n|---|\n| c |\n", " selectable: true"),
       {400, 400});
  std::vector<std::string> selectable;
  for (const quillon::SelectableText* text : views<quillon::SelectableText>()) selectable.push_back(text->data);
  // The order is that of the document, and the code block's text is missing because it stays a
  // plain Text, as the next check shows.
  EXPECT_EQ(selectable, (std::vector<std::string>{"Head", "para", "item", "H", "c"}));
  EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "code"), nullptr);
}

TEST_F(MarkdownElementTest, NarrowTablesFillTheWidthAndWideOnesScroll) {
  show(md::markdownDocument("| A | B |\n|---|---|\n| 1 |\n"), {300, 200});
  EXPECT_DOUBLE_EQ(rectOf<quillon::Row>().width(), 300.0);
  const auto texts = views<quillon::Text>();
  EXPECT_NE(md::markdownFindText(texts, "1"), nullptr);
  // Two columns by two rows, header included, make four cells although the source holds three.
  EXPECT_EQ(views<quillon::Container>().size(), 4u) << "the short row gets an empty cell";

  // Two cells of 80 wide letters cannot fit in 300, so the row grows past the view while the
  // scroll view around it keeps the available width.
  const std::string wide(80, 'w');
  show(md::markdownDocument("| " + wide + " | " + wide + " |\n|---|---|\n| a | b |\n"), {300, 200});
  EXPECT_GT(rectOf<quillon::Row>().width(), 300.0);
  EXPECT_DOUBLE_EQ(rectOf<quillon::SingleChildScrollView>().width(), 300.0);
}

namespace markdown_element_test {

// A table of `columns` × `rows` whose cells name their place: "h<column>" in the header,
// "<row>:<column>" below.
std::string namedTable(int columns, int rows) {
  // Body rows count from 1 and columns from 0, so the last cell of a 4 by 3000 table is "3000:3".
  // With two columns and one row the lines are "| h0 | h1 |", "|---|---|" and "| 1:0 | 1:1 |".
  std::string table = "|";
  for (int c = 0; c < columns; ++c) table += " h" + std::to_string(c) + " |";
  table += "\n|";
  for (int c = 0; c < columns; ++c) table += "---|";
  table += "\n";
  for (int r = 1; r <= rows; ++r) {
    table += "|";
    for (int c = 0; c < columns; ++c) table += " " + std::to_string(r) + ":" + std::to_string(c) + " |";
    table += "\n";
  }
  return table;
}

}  // namespace markdown_element_test

// A table too large to build whole builds the cells in view and near it only; a sideways scroll
// to its far end builds the cells there.
TEST_F(MarkdownElementTest, ALargeTableBuildsOnlyTheCellsInView) {
  struct Case {
    const char* name;
    int columns, rows;
    std::string farCell;
  };
  // The cases are large in width, in height and in both. Built whole, even the smallest would hold
  // 4 x 3001 = 12004 cells, far above the limit of 2000 checked below.
  for (const Case& c : {Case{"wide", 2000, 20, "20:1999"}, Case{"long", 4, 3000, "3000:3"},
                        Case{"wide and long", 400, 400, "400:399"}}) {
    SCOPED_TRACE(c.name);
    show(md::markdownDocument(md::namedTable(c.columns, c.rows)), {400, 600});
    EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "h0"), nullptr);
    EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "1:0"), nullptr);
    EXPECT_EQ(md::markdownFindText(views<quillon::Text>(), c.farCell), nullptr);
    // About a screen's worth around the view: a screen of rows, three of columns.
    EXPECT_LT(views<quillon::Container>().size(), 2000u);
    // At most a box of rows shows; a short table shows all its rows.
    const auto tables = views<LazyMarkdownTable>();
    ASSERT_EQ(tables.size(), 1u);
    const MarkdownTableLayout& layout = *tables[0]->layout;
    // The layout counts the header as a row, hence one more than the body rows.
    EXPECT_EQ(layout.rows, std::size_t(c.rows) + 1);
    EXPECT_DOUBLE_EQ(rectOf<LazyMarkdownTable>().height(),
                     layout.rowHeight * double(std::min<std::size_t>(layout.rows, kTableBoxRows)));
  }
  show(md::markdownDocument(md::namedTable(2000, 20)), {400, 600});
  const LazyMarkdownTable& table = *views<LazyMarkdownTable>().at(0);
  // The view is 400 wide, so the table's width less 400 is the furthest offset. The cells there
  // exist after the pump, and those of the first column must be gone again.
  table.sideways->jumpTo(table.layout->width() - 400);
  host->pump();
  EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "h1999"), nullptr);
  EXPECT_NE(md::markdownFindText(views<quillon::Text>(), "20:1999"), nullptr);
  EXPECT_EQ(md::markdownFindText(views<quillon::Text>(), "h0"), nullptr);
  EXPECT_LT(views<quillon::Container>().size(), 2000u);
}

// The columns of a table placed without shaping its cells hold each cell's text on one line:
// bold, italic, code and wide letters, narrow and wide.
TEST_F(MarkdownElementTest, ALargeTablesColumnsHoldTheirTextOnOneLine) {
  const std::vector<std::string> cells{"**Name**", "*slanted words*", "`std::vector<int>`", "WWWWMMMM", "iiiill",
                                       "日本語の表", "ÉÀÜ ĳﬁ", "a", "Wide cell with several words in it"};
  std::string table = "|";
  for (std::size_t c = 0; c < 50; ++c) table += " " + cells[c % cells.size()] + " |";
  table += "\n|";
  for (std::size_t c = 0; c < 50; ++c) table += "---|";
  table += "\n";
  for (std::size_t r = 0; r < 20; ++r) {
    table += "|";
    // Shifting the texts by one in each row brings all nine into each column within the 20 body
    // rows, so a column's width has to suit the widest of them.
    for (std::size_t c = 0; c < 50; ++c) table += " " + cells[(c + r) % cells.size()] + " |";
    table += "\n";
  }
  show(md::markdownDocument(table), {1600, 900});
  // With 50 x 21 = 1050 cells the table must take the lazy path, or the widths checked below would
  // not be the estimated ones.
  ASSERT_EQ(views<LazyMarkdownTable>().size(), 1u);
  const auto boxes = quillon::testing::elementsOf<quillon::Container>(rootElement());
  const auto texts = quillon::testing::elementsOf<quillon::Text>(rootElement());
  // Cells and texts are paired by index in the loop, which needs exactly one text per cell. The
  // lower bound on the count keeps the loop from passing on a nearly empty table.
  ASSERT_EQ(boxes.size(), texts.size());
  ASSERT_GT(boxes.size(), 100u);
  const double rowHeight = views<LazyMarkdownTable>()[0]->layout->rowHeight;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const quillon::Rect box = quillon::testing::globalRect(*boxes[i]);
    const quillon::Rect text = quillon::testing::globalRect(*texts[i]);
    SCOPED_TRACE(md::markdownTextOf(static_cast<const quillon::Text&>(texts[i]->view())));
    EXPECT_LE(text.right, box.right - kMarkdownCellPaddingX);
    // What remains of a row after both paddings and the cell edge has room for one line, so a
    // wrapped text would be too tall. The 0.5 allows for rounding.
    EXPECT_LE(text.height(), rowHeight - 2 * kMarkdownCellPaddingY - kMarkdownCellEdge + 0.5);
  }
}

TEST_F(MarkdownElementTest, MarkdownScreenPicture) {
  show(md::markdownDocument("# Release notes\n\nThe **new** build adds *italic* runs, `inline code` and "
                                "[a link](http://x).\n\n> Quotes are muted and italic.\n\n- first\n- second\n"
                                "  - nested\n1. one\n- [x] done\n- [ ] open\n\n```\nlet x = 1;\n```\n\n---\n\n"
                                "| Name | Count |\n|:---|---:|\n| apples | 3 |\n| pears | 12 |\n"),
       {360, 640});
  // The whole 360 by 640 frame is compared, so a change in the look of any block shown here can
  // fail this test.
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "markdown/markdown_screen.png"));
}

}  // namespace tovik::render
