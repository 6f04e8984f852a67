/*
 * Checks how the code editor folds blocks by indentation, draws rails beside nested lines and cuts
 * semantic tokens into coloured runs. The fold tests put marks on a FoldState and read the outcome
 * through VisibleLines, which maps rows to lines and back. The rail tests hold two ways of asking,
 * the whole document at once and an index asked line by line, against hand-written rails. The
 * highlighting tests share a fixture whose token service returns whatever a test stored in it, so
 * tokens have to be stored before the first request for a text and result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/indent_guide_rails.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

namespace tovik::editor {
namespace code_editor_folding_test {

LineList foldLines(const std::vector<std::string>& lines) { return LineList::fromLines(lines); }

// The shown lines row by row, each found again from its line.
std::vector<int> shownLines(const VisibleLines& visible) {
  std::vector<int> lines;
  for (int row = 0; row < visible.size(); ++row) {
    lines.push_back(visible.lineAt(row));
    // A line without a row gives an empty answer, which equals no row number, so a mapping that
    // works in one direction only fails here. EXPECT lets the walk go on and report further rows.
    EXPECT_EQ(visible.rowOf(lines.back()), row);
  }
  return lines;
}

TEST(CodeEditorFolding, CanFold) {
  FoldState folds;
  const LineList lines =
      foldLines({"Column", "", "  Text", "Row", "", "\tTab", "\t  x", "end", "Tail", "   "});
  EXPECT_TRUE(folds.canFold(0, lines));
  // A blank line owns no block, even with a deeper line right below it.
  EXPECT_FALSE(folds.canFold(1, lines));
  EXPECT_FALSE(folds.canFold(9, lines));
  EXPECT_FALSE(folds.canFold(42, lines));
  EXPECT_FALSE(folds.canFold(8, lines));  // only blank lines follow
  EXPECT_FALSE(folds.canFold(5, lines));  // tabs are no indentation
}

TEST(CodeEditorFolding, FoldHidesTheBlockAndTrailingBlanks) {
  FoldState folds;
  const LineList lines = foldLines({"Column", "  Text", "", "Row", "  a"});
  int notified = 0;
  auto listener = folds.addListener([&] { ++notified; });
  folds.toggleFold(0, lines);
  EXPECT_EQ(folds.foldEndLine(0, lines), 2);
  EXPECT_EQ(shownLines(folds.computeVisibleLines(lines)), (std::vector<int>{0, 3, 4}));
  folds.toggleFold(1, lines);
  EXPECT_TRUE(folds.collapsedLines() == std::set<int>{0});
  EXPECT_EQ(notified, 2);
  folds.toggleFold(3, lines);
  EXPECT_EQ(shownLines(folds.computeVisibleLines(lines)), (std::vector<int>{0, 3}));
  EXPECT_EQ(folds.foldEndLine(3, lines), 4);
  folds.toggleFold(0, lines);
  EXPECT_FALSE(folds.isCollapsed(0));
}

TEST(CodeEditorFolding, StaleMarkHidesOnlyFollowingBlanks) {
  FoldState folds;
  folds.toggleFold(0, foldLines({"A", "  b"}));
  EXPECT_EQ(shownLines(folds.computeVisibleLines(foldLines({"A", "", "B"}))), (std::vector<int>{0, 2}));
}

TEST(CodeEditorFolding, RowsOfSeveralAndNestedFolds) {
  // A fold inside a collapsed one hides nothing more; the lines between folds stay rows.
  const LineList lines = foldLines({"A", "  a1", "    a2", "  a3", "B", "C", "  c1", "  c2", "D", "  d1"});
  FoldState folds;
  EXPECT_EQ(shownLines(folds.computeVisibleLines(lines)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  folds.toggleFold(1, lines);
  folds.toggleFold(0, lines);
  folds.toggleFold(5, lines);
  folds.toggleFold(8, lines);
  const VisibleLines visible = folds.computeVisibleLines(lines);
  EXPECT_EQ(shownLines(visible), (std::vector<int>{0, 4, 5, 8}));
  for (const int hidden : {1, 2, 3, 6, 7, 9}) EXPECT_FALSE(visible.rowOf(hidden)) << hidden;
  EXPECT_FALSE(visible.rowOf(-1));
  EXPECT_FALSE(visible.rowOf(10));
  folds.toggleFold(0, lines);
  EXPECT_EQ(shownLines(folds.computeVisibleLines(lines)), (std::vector<int>{0, 1, 3, 4, 5, 8}));
}

TEST(CodeEditorIndentRails, RailsFollowOwnersWithTwoChildren) {
  const auto rails = indentGuideRails(foldLines({"A", "  B", "    C", "", "  D"}));
  ASSERT_EQ(rails.size(), 5u);
  // A rail is the level of the owner's children, then the owner's line. A has the children B and
  // D, so C, lying deeper than they do, gets {1, 0}; B has C alone and adds none.
  EXPECT_EQ(rails[2], (std::vector<IndentRail>{{1, 0}}));
  EXPECT_TRUE(rails[1].empty());
  EXPECT_TRUE(rails[4].empty());
  EXPECT_TRUE(rails[3].empty());  // '  D' has no rail, so the blank line between gets none
  const auto single = indentGuideRails(foldLines({"A", "  B", "    C"}));
  for (const auto& line : single) EXPECT_TRUE(line.empty());
  const auto deep = indentGuideRails(foldLines({"A", "  B", "    C", "      E", "", "      F", "  D"}));
  EXPECT_EQ(deep[3], (std::vector<IndentRail>{{1, 0}}));
  EXPECT_EQ(deep[4], (std::vector<IndentRail>{{1, 0}}));
}

TEST(CodeEditorIndentRails, RowsAskedOneByOneGetTheRailsOfTheWholeDocument) {
  // Blank lines of a no-break space, a tab and nothing; an owner with one child draws no rail.
  const LineList lines = foldLines(
      {"A", "  B", "    C", "\xC2\xA0", "    D", "      H", "  E", "\t", "    F", "", "  G"});
  const std::vector<std::vector<IndentRail>> expected = {
      {}, {}, {{1, 0}}, {{1, 0}}, {{1, 0}}, {{2, 1}, {1, 0}}, {}, {}, {{1, 0}}, {}, {}};
  const IndentGuideRailIndex index(lines);
  const auto whole = indentGuideRails(lines);
  ASSERT_EQ(whole.size(), expected.size());
  for (int line = 0; line < int(expected.size()); ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(index.railsOf(line), expected[std::size_t(line)]);
    EXPECT_EQ(whole[std::size_t(line)], expected[std::size_t(line)]);
  }
  EXPECT_TRUE(index.railsOf(-1).empty());
  EXPECT_TRUE(index.railsOf(int(expected.size())).empty());
}

// An index followed through edits answers as one read afresh, whether the edit kept the nesting
// (a letter typed) or not (an indent, a line made blank, lines that came or went).
TEST(CodeEditorIndentRails, AnIndexFollowedThroughEditsAnswersAsOneReadAfresh) {
  std::vector<std::string> text;
  for (int i = 0; i < 700; ++i)
    text.push_back(i == 0 ? "Column" : i % 7 == 0 ? "  Row" : i % 11 == 0 ? "" : "    Text");
  LineList lines = LineList::fromLines(text);
  auto index = std::make_shared<const IndentGuideRailIndex>(lines);
  struct Edit {
    const char* name;
    std::function<void(LineList&)> apply;
    // Where this is true, linesChangedSince has to name the changed lines; for the other edits it
    // may answer nothing.
    bool keepsNesting;
  };
  const std::vector<Edit> edits = {
      {"a letter on the root line", [](LineList& l) { l.set(0, "Columnx"); }, true},
      {"a letter far down", [](LineList& l) { l.set(600, "    Textx"); }, true},
      {"a line indented", [](LineList& l) { l.set(300, "      Text"); }, false},
      {"a line made blank", [](LineList& l) { l.set(301, "   "); }, false},
      {"a blank line given text", [](LineList& l) { l.set(301, "  Row"); }, false},
      {"a line inserted", [](LineList& l) { l.insert(5, "    Text"); }, false},
      {"lines erased", [](LineList& l) { l.erase(10, 3); }, false},
      {"nothing", [](LineList&) {}, true},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    const LineList before = lines;
    edit.apply(lines);
    const auto changed = lines.linesChangedSince(before);
    if (changed) {
      for (std::size_t line = 0; line < lines.size(); ++line) {
        // Runs are half-open, from first up to but not including second. A line in no run must
        // have kept its text under the same number.
        const bool inRun = std::any_of(changed->begin(), changed->end(), [line](const auto& run) {
          return line >= run.first && line < run.second;
        });
        if (!inRun) {
          ASSERT_EQ(lines.at(line), before.at(line)) << line;
        }
      }
    }
    const auto followed = IndentGuideRailIndex::following(index, lines);
    const IndentGuideRailIndex fresh(lines);
    ASSERT_EQ(followed->lineCount(), fresh.lineCount());
    for (int line = 0; line < fresh.lineCount(); ++line)
      ASSERT_EQ(followed->railsOf(line), fresh.railsOf(line)) << line;
    if (edit.keepsNesting) {
      EXPECT_TRUE(changed.has_value());
    }
    // The next edit follows on from this index, not from a fresh one, so an error would be carried
    // along and show after later edits too.
    index = followed;
  }
}

// The fake service ignores the result it is given, so what the tests use of this one is its
// presence and its identity.
std::shared_ptr<const analysis::AnalysisResult> highlightResult() {
  return std::make_shared<const analysis::AnalysisResult>(
      analysis::TovikDocumentAnalyzer().analyze("Column\n"));
}

class HighlightTokens final : public SemanticTokensService {
 public:
  std::vector<SemanticToken> tokens;
  std::vector<SemanticToken> getTokens(const analysis::AnalysisResult&, std::string_view) const override {
    return tokens;
  }
  SemanticTokenType classifyName(std::string_view name) const override {
    return name.starts_with("@") ? SemanticTokenType::macro : SemanticTokenType::element;
  }
};

struct HighlightFixture : ::testing::Test {
  // Declared before the highlighter because members are initialised in order and the highlighter's
  // initialiser reads it.
  std::shared_ptr<HighlightTokens> service = std::make_shared<HighlightTokens>();
  SyntaxHighlighter highlighter{service};
  quillon::TextStyle base;
  std::shared_ptr<const analysis::AnalysisResult> result = highlightResult();
};

TEST_F(HighlightFixture, WithoutResultOrTokensTheLineIsOneRun) {
  EXPECT_EQ(highlighter.highlightLine("Text", 0, nullptr, base), (std::vector<StyledRun>{{"Text", base}}));
  service->tokens = {{{3, 0}, {3, 2}, SemanticTokenType::element}};
  highlighter.updateContent(std::make_shared<const std::string>("x"));
  EXPECT_EQ(highlighter.highlightLine("Text", 0, result, base), (std::vector<StyledRun>{{"Text", base}}));
}

TEST_F(HighlightFixture, TokensAreCutToTheLine) {
  service->tokens = {{{3, 4}, {5, 2}, SemanticTokenType::string},
                     {{6, 2}, {6, 4}, SemanticTokenType::number},
                     {{6, 0}, {6, 1}, SemanticTokenType::element},
                     {{6, 5}, {6, 99}, SemanticTokenType::comment}};
  highlighter.updateContent(std::make_shared<const std::string>("..."));
  const auto line4 = highlighter.highlightLine("abcdef", 4, result, base);
  ASSERT_EQ(line4.size(), 1u);
  EXPECT_EQ(line4[0].style->color, quillon::Color(0xFFCE9178));
  const auto line3 = highlighter.highlightLine("abcdef", 3, result, base);
  ASSERT_EQ(line3.size(), 2u);
  EXPECT_EQ(line3[0], (StyledRun{"abcd", base}));
  EXPECT_EQ(line3[1].text, "ef");
  const auto line6 = highlighter.highlightLine("abcdefg", 6, result, base);
  std::vector<std::string> pieces;
  for (const auto& run : line6) pieces.push_back(run.text);
  // The cuts fall at 1, 2, 4 and 5. The gaps b and e become runs of their own, and the end at 99
  // is drawn back to 7.
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "cd", "e", "fg"}));
  EXPECT_EQ(line6[0].style->color, quillon::Color(0xFF569CD6));
  EXPECT_EQ(line6[1].style->color, base.color);
  EXPECT_EQ(line6[4].style->color, quillon::Color(0xFF6A9955));
}

TEST_F(HighlightFixture, TokensAreCachedPerResultIdentity) {
  service->tokens = {{{0, 0}, {0, 1}, SemanticTokenType::element}};
  highlighter.updateContent(std::make_shared<const std::string>("ab\ncd"));
  for (int i = 0; i < 5; ++i) (void)highlighter.highlightLine("ab", 0, result, base);
  EXPECT_EQ(highlighter.tokenRequests(), 1);
  // A copy with equal content is another object, so the tokens are asked for again; the same goes
  // below for a new string with the same text.
  auto equalButNew = std::make_shared<const analysis::AnalysisResult>(*result);
  (void)highlighter.highlightLine("ab", 0, equalButNew, base);
  EXPECT_EQ(highlighter.tokenRequests(), 2);
  highlighter.updateContent(std::make_shared<const std::string>("ab\ncd"));
  (void)highlighter.highlightLine("ab", 0, equalButNew, base);
  EXPECT_EQ(highlighter.tokenRequests(), 3);
}

TEST_F(HighlightFixture, LeadingTokenColour) {
  // Leading blanks are skipped before the first word is classified; a line of nothing but blanks
  // gets a default colour.
  EXPECT_EQ(highlighter.leadingTokenColor("  @Card x"), 0xFFC586C0u);
  EXPECT_EQ(highlighter.leadingTokenColor("  Column"), 0xFF569CD6u);
  EXPECT_EQ(highlighter.leadingTokenColor("   "), 0xFFD4D4D4u);
}

}  // namespace code_editor_folding_test
}  // namespace tovik::editor
