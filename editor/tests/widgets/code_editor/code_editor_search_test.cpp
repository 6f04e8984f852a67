/*
 * Tests searching at three levels: the compiled query that finds hits in lines, the search bar
 * state that keeps matches and a current index, and the editor state that ties the bar to a
 * document. A query is compiled and run over the content, the bar reports the matches and the
 * current index through callbacks, and the editor selects or replaces text in the document
 * accordingly. The bar tests record those callbacks as strings to check their order. The editor
 * tests set the document text before opening the search, and work on the bar only while it is
 * open.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {
namespace code_editor_search_test {

// One query with its two switches and the hits expected over `lines`. A hit is line, start column
// and end column, with the end exclusive.
struct FindCase {
  const char* query;
  bool matchCase;
  bool regex;
  std::vector<std::string> lines;
  std::vector<SearchHit> hits;
};

TEST(CompiledSearch, FindsHitsLineByLineAsEachFormSays) {
  // The forms differ on overlaps: in "aaa" the case-sensitive literal "aa" hits at 0 and again at
  // 1, while the other two forms go on after the end of a hit and find only 0..2. Empty matches of
  // a pattern are dropped, so "a*" in "baa" gives just 1..3. The emoji takes two UTF-16 units,
  // which puts the x after it at column 2, and "é" takes one, which puts the next x at 4.
  const std::vector<FindCase> cases = {
      {"aa", true, false, {"aaa"}, {{0, 0, 2}, {0, 1, 3}}},
      {"aa", false, false, {"aaa"}, {{0, 0, 2}}},
      {"aa", true, true, {"aaa"}, {{0, 0, 2}}},
      {"a*", true, true, {"baa"}, {{0, 1, 3}}},
      {"ROW", false, false, {"Row row", "x", "rOw"}, {{0, 0, 3}, {0, 4, 7}, {2, 0, 3}}},
      {"ROW", true, false, {"Row row"}, {}},
      {"a.b", false, false, {"axb a.b"}, {{0, 4, 7}}},
      {"row", true, true, {"Row"}, {}},
      {"row", false, true, {"Row"}, {{0, 0, 3}}},
      // Columns count UTF-16 units.
      {"x", true, false, {"\xF0\x9F\x98\x80x\xC3\xA9x"}, {{0, 2, 3}, {0, 4, 5}}},
      {"x", false, false, {"\xF0\x9F\x98\x80x"}, {{0, 2, 3}}},
      {"", true, false, {"abc"}, {}},
      {"^b", true, true, {"ab", "b"}, {{1, 0, 1}}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.query);
    const CompiledSearch search = compileSearch(c.query, c.matchCase, c.regex);
    // findInLines() gives a lazy range; toVector() walks it to the end.
    EXPECT_EQ(search.findInLines(c.lines).toVector(), c.hits);
  }
}

TEST(CompiledSearch, RecordsItsFormAndRejectsAnInvalidPattern) {
  EXPECT_TRUE(compileSearch("", true, true).isEmpty());
  const CompiledSearch literal = compileSearch("a", true, false);
  EXPECT_FALSE(literal.isRegex());
  EXPECT_TRUE(literal.caseSensitive());
  // Ignoring case does not turn a literal query into a regex as far as isRegex() tells.
  const CompiledSearch escaped = compileSearch("a", false, false);
  EXPECT_FALSE(escaped.isRegex());
  EXPECT_FALSE(escaped.caseSensitive());
  EXPECT_TRUE(compileSearch("a", false, true).isRegex());
  // The lone parenthesis is refused only as a pattern; as a literal it is ordinary text.
  EXPECT_THROW(compileSearch("(", true, true), SearchCompileException);
  EXPECT_NO_THROW(compileSearch("(", true, false));
}

TEST(CompiledSearch, ProducesHitsOnlyAsFarAsTheyAreWalked) {
  // On the second line each of the 40 a's can match in two ways before `$` fails at the b, so the
  // paths double with each letter. Searching all lines up front would run into that before the
  // first hit is handed out.
  const CompiledSearch search = compileSearch("b|(a|a)*$", true, true);
  const std::vector<std::string> lines = {"b", std::string(40, 'a') + "b"};
  auto range = search.findInLines(lines);
  auto it = range.begin();
  ASSERT_NE(it, range.end());
  EXPECT_EQ(*it, (SearchHit{0, 0, 1}));  // the costly second line is not searched yet
}

// Writes the callbacks down in the order they arrive. The lambdas hold `this`, so a log is
// declared before the bar that uses it and outlives it.
struct BarLog {
  std::vector<std::string> events;
  EditorSearchBarCallbacks callbacks() {
    return {[this](const std::vector<SearchMatch>& m) { events.push_back("changed " + std::to_string(m.size())); },
            [this](int i) { events.push_back("navigate " + std::to_string(i)); },
            [this](int i) { events.push_back("current " + std::to_string(i)); },
            nullptr, nullptr, nullptr};
  }
};

TEST(EditorSearchBarState, TellsTheEditorInOrderAndWrapsAround) {
  BarLog log;
  EditorSearchBarState bar(log.callbacks());
  bar.updateContent("foo\nfoo foo");
  bar.editQuery("foo");
  // Matches are announced before an index into them. With no matches the index is -1 and nothing
  // is navigated to; with matches, the navigation comes before the current index.
  EXPECT_EQ(log.events, (std::vector<std::string>{"changed 0", "current -1", "changed 3", "navigate 0", "current 0"}));
  // Three matches: going back from index 0 wraps to 2, and going on from 2 wraps to 0.
  bar.navigatePrev();
  EXPECT_EQ(bar.currentIndex(), 2);
  bar.navigateNext();
  EXPECT_EQ(bar.currentIndex(), 0);
  bar.navigateNext();
  bar.updateContent("foo\nfoo foo!");
  EXPECT_EQ(bar.currentIndex(), 1);  // kept without navigating
  EXPECT_EQ(log.events.back(), "current 1");
  // Only one match is left, so index 1 no longer exists and the current one falls back to 0.
  bar.updateContent("foo");
  EXPECT_EQ(bar.currentIndex(), 0);
}

TEST(CompiledSearch, HitsAndRefusalsHaveTheirTextForms) {
  EXPECT_EQ((SearchHit{2, 4, 7}).toString(), "SearchHit(line=2, 4..7)");
  EXPECT_EQ(SearchCompileException("bad group").toString(), "SearchCompileException(bad group)");
}

TEST(EditorSearchBarState, TypingInTheFieldDropsAReplacementsPlace) {
  BarLog log;
  EditorSearchBarState bar(log.callbacks());
  bar.updateContent("foo foo foo");
  // The hint at column 5 lies before the match at 8..11, which has index 2. Were it still in force
  // after typing, that match would be current instead of index 0.
  bar.setPositionHint({0, 5});
  bar.editQuery("foo");
  EXPECT_EQ(bar.currentIndex(), 0) << "the first match, not the one after the hint";
}

TEST(EditorSearchBarState, AnInvalidPatternShowsTheErrorUntilTheQueryIsEmptied) {
  BarLog log;
  EditorSearchBarState bar(log.callbacks());
  bar.updateContent("(x)");
  // Set before the query, so that "(" is compiled as a pattern. As a literal it would find a hit
  // in "(x)".
  bar.setRegularExpression(true);
  bar.editQuery("(");
  ASSERT_TRUE(bar.errorText());
  EXPECT_TRUE(bar.matches().empty());
  EXPECT_EQ(bar.currentIndex(), -1);
  bar.editQuery("");
  EXPECT_FALSE(bar.errorText());
}

TEST(EditorSearchBarState, APatternPastTheEngineLimitsIsAnErrorNotAHang) {
  BarLog log;
  EditorSearchBarState bar(log.callbacks());
  bar.updateContent(std::string(40, 'a') + "b");
  bar.setRegularExpression(true);
  // The group offers two ways to take each of the 40 a's and `$` fails at the b, so the search has
  // to be cut off by a limit. The bar then ends as it does for an invalid pattern: error text, no
  // matches, index -1.
  bar.editQuery("(a|a)*$");
  ASSERT_TRUE(bar.errorText());
  EXPECT_TRUE(bar.matches().empty());
  EXPECT_EQ(log.events.back(), "current -1");
}

// Runs the editor state without a view and counts its requests for focus and for the input
// connection. `editor` is declared last and so destroyed first, while the document and tabs its
// context refers to still exist.
struct EditorSearchFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<EditorDocument> doc = EditorDocument::create();
  EditorTabsController tabs;
  int focusRequests = 0;
  int inputOpens = 0;
  int inputCloses = 0;
  std::unique_ptr<CodeEditorWidgetState> editor;

  void SetUp() override {
    tabs.openFile("/p/main.tovik");
    CodeEditorWidgetContext context;
    context.activeDocument = [this] { return doc; };
    context.tabs = &tabs;
    context.requestFocus = [this] { ++focusRequests; };
    context.openInputConnection = [this] { ++inputOpens; };
    context.closeInputConnection = [this] { ++inputCloses; };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }
};

TEST_F(EditorSearchFixture, ASingleLineSelectionBecomesTheQueryAndTheFirstMatchIsSelected) {
  doc->setText("Row\nCard\nCard");
  doc->setSelection({{2, 0}, {2, 4}});
  editor->openSearch();
  // The document gives up its input connection while the bar is open; closing the bar asks for
  // focus and opens the connection again.
  EXPECT_EQ(inputCloses, 1);
  EXPECT_EQ(editor->searchBar()->query(), "Card");
  EXPECT_EQ(editor->searchMatches().size(), 2u);
  EXPECT_EQ(doc->selection(), (DocSelection{{1, 0}, {1, 4}}));
  editor->closeSearch();
  EXPECT_TRUE(editor->searchMatches().empty());
  EXPECT_EQ(editor->currentMatchIndex(), -1);
  EXPECT_EQ(focusRequests, 1);
  EXPECT_EQ(inputOpens, 1);
}

TEST_F(EditorSearchFixture, TheRememberedQueryComesBackButNeverAMultiLineSelection) {
  doc->setText("Row\nRow x");
  editor->openSearch();
  editor->searchBar()->editQuery("Row");
  editor->closeSearch();
  // Spans two lines, so it is not taken as the query and the remembered "Row" is used.
  doc->setSelection({{0, 0}, {1, 1}});
  editor->openSearch();
  EXPECT_EQ(editor->searchBar()->query(), "Row");
  EXPECT_EQ(editor->searchMatches().size(), 2u);
  editor->closeSearch();
  editor->resetPerFileState();
  // Opening the search can leave a match selected, and a single-line selection would become the
  // query and hide whether the reset forgot the old one.
  doc->setCursor({0, 0});
  editor->openSearch();
  EXPECT_EQ(editor->searchBar()->query(), "");
}

TEST_F(EditorSearchFixture, TheReplaceRowIsDecidedWhenTheBarFirstShows) {
  editor->openSearch(false);
  editor->openSearch(true);
  // The bar was already open without the row, so the second request changes nothing; it takes
  // effect only after closing.
  EXPECT_FALSE(editor->replaceRowRequested());
  editor->closeSearch();
  editor->openSearch(true);
  EXPECT_TRUE(editor->replaceRowRequested());
}

TEST_F(EditorSearchFixture, ReplacingOneMatchMovesToTheNextAfterTheInsertedText) {
  doc->setText("foo bar foo");
  editor->openSearch(true);
  EditorSearchBarState& bar = *editor->searchBar();
  bar.editQuery("foo");
  bar.setReplacement("foofoo");
  bar.replaceCurrent();
  EXPECT_EQ(doc->text(), "foofoo bar foo");
  ASSERT_EQ(editor->searchMatches().size(), 3u);
  // The text now has matches at 0..3, 3..6 and 11..14. The first two lie inside the inserted
  // "foofoo", so the current match has to be the third, or repeated replacing would never get past
  // its own output.
  EXPECT_EQ(editor->searchMatches()[static_cast<std::size_t>(editor->currentMatchIndex())], (SearchMatch{0, 11, 14}));
}

struct ReplaceAllCase {
  const char* name;
  const char* text;
  const char* query;
  bool ignoreCase;
  bool regex;
  const char* replacement;
  const char* expected;
};

TEST_F(EditorSearchFixture, ReplaceAllReplacesWhatTheBarFoundAsOneUndoStep) {
  // "aaa" becomes "ba": the literal search finds overlapping hits at 0 and 1, but only the first
  // can be replaced. "$1$&" is inserted as it stands, with no group references filled in.
  const std::vector<ReplaceAllCase> cases = {
      {"literal", "a.b a.b", "a.b", false, false, "x", "x x"},
      {"literal without overlaps", "aaa", "aa", false, false, "b", "ba"},
      {"ignoring case", "Row row ROW", "row", true, false, "Col", "Col Col Col"},
      {"a pattern", "a1 b22\nc3", "\\d+", false, true, "#", "a# b#\nc#"},
      {"the replacement stays literal", "ab", "(a)", false, true, "$1$&", "$1$&b"},
      {"across lines", "x\nx\n", "x", false, false, "yy", "yy\nyy\n"},
  };
  for (const ReplaceAllCase& c : cases) {
    SCOPED_TRACE(c.name);
    doc->setText(c.text);
    editor->openSearch(true);
    EditorSearchBarState& bar = *editor->searchBar();
    bar.setIgnoreCase(c.ignoreCase);
    bar.setRegularExpression(c.regex);
    bar.editQuery(c.query);
    bar.setReplacement(c.replacement);
    bar.replaceAll();
    EXPECT_EQ(doc->text(), c.expected);
    // Matches may remain only where the replacement itself contains the query.
    EXPECT_TRUE(bar.matches().empty() || std::string(c.replacement).find(c.query) != std::string::npos);
    // A single undo has to bring back the whole text, also where several matches on several lines
    // were replaced. It also leaves the shared document and history ready for the next case.
    doc->undo();
    EXPECT_EQ(doc->text(), c.text);
    editor->closeSearch();
  }
}

TEST_F(EditorSearchFixture, AnInvalidPatternNeverReachesTheDocument) {
  // The text contains the parenthesis, so falling back to a literal search would find it and turn
  // the document into "axb".
  doc->setText("a(b");
  editor->openSearch(true);
  EditorSearchBarState& bar = *editor->searchBar();
  bar.setRegularExpression(true);
  bar.editQuery("(");
  bar.setReplacement("x");
  bar.replaceAll();
  bar.replaceCurrent();
  EXPECT_EQ(doc->text(), "a(b");
  EXPECT_TRUE(editor->searchMatches().empty());
}

}  // namespace code_editor_search_test
}  // namespace tovik::editor
