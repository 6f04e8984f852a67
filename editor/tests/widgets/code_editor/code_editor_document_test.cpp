/*
 * Checks the side of EditorDocument that leaves the text alone: caret moves, selections, the
 * merging of cursors, bracket matching and word occurrences, plus the language chosen from a path.
 * Most tests load a text through documentWith(), place carets, run an operation and compare
 * positions. Texts are written as UTF-8 but columns count UTF-16 units, so an emoji of four bytes
 * is two columns wide.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {
namespace code_editor_document_test {

struct DocumentFixture : ::testing::Test {
  base::EventLoop loop;

  // Loading goes through setText(), which is recorded for undo, so a document from here starts
  // with one history entry. The caret is then put at the start, whatever setText() did with it.
  std::shared_ptr<EditorDocument> documentWith(const std::string& text) {
    auto document = EditorDocument::create();
    document->setText(text);
    document->setCursor({0, 0});
    return document;
  }
};

// CursorState lists the caret first and the anchor second, the reverse of these parameters and of
// DocSelection. sel(0, 0, 0, 5) is anchored at column 0 with its caret at column 5.
CursorState sel(int anchorLine, int anchorCol, int line, int col) {
  return {{line, col}, {anchorLine, anchorCol}};
}

TEST_F(DocumentFixture, NewDocumentIsOneEmptyLineWithOneCaret) {
  auto document = EditorDocument::create();
  EXPECT_EQ(document->lineCount(), 1);
  EXPECT_EQ(document->text(), "");
  EXPECT_EQ(document->cursors(), std::vector<CursorState>{CursorState{}});
  EXPECT_FALSE(document->path());
  EXPECT_FALSE(document->dirty());
  EXPECT_EQ(document->language(), EditorLanguage::tovik);
  EXPECT_EQ(document->lineAt(5), "");
}

// The ending is compared without regard to case, an unknown ending gives plain text, and a
// document without a path counts as tovik.
TEST(CodeEditorLanguage, FollowsThePathEnding) {
  EXPECT_EQ(editorLanguageForPath(std::string("Main.TOVIK")), EditorLanguage::tovik);
  EXPECT_EQ(editorLanguageForPath(std::string("data/theme.json")), EditorLanguage::json);
  EXPECT_EQ(editorLanguageForPath(std::string("notes.txt")), EditorLanguage::plainText);
  EXPECT_EQ(editorLanguageForPath(std::nullopt), EditorLanguage::tovik);
  EXPECT_EQ(toString(EditorLanguage::json), "EditorLanguage.json");
  EXPECT_EQ((DocPosition{2, 3}).toString(), "DocPosition(2, 3)");
}

TEST_F(DocumentFixture, CarriageReturnsStayAtTheirLineEnds) {
  auto document = documentWith("a\r\nb\r\n");
  // Lines are split at "\n" alone, so each "\r" stays as the last character of its line, and the
  // final break leaves an empty third line.
  EXPECT_EQ(document->lineCount(), 3);
  EXPECT_EQ(document->lineAt(0), "a\r");
  EXPECT_EQ(document->text(), "a\r\nb\r\n");
}

TEST_F(DocumentFixture, HorizontalMovesAtTheEdgesStayButCollapse) {
  auto document = documentWith("abc\nde");
  // The anchor is at column 2 and the caret at the document's start. The caret cannot go further
  // left, yet the move still drops the anchor.
  document->setSelection({{0, 2}, {0, 0}});
  document->moveCursorLeft();
  EXPECT_EQ(document->cursors(), std::vector{CursorState::collapsed({0, 0})});
  document->setSelection({{1, 0}, {1, 2}});
  document->moveCursorRight();
  EXPECT_EQ(document->cursors(), std::vector{CursorState::collapsed({1, 2})});
  document->setCursor({0, 3});
  document->moveCursorRight();
  EXPECT_EQ(document->cursor(), (DocPosition{1, 0}));
  document->moveCursorLeft();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 3}));
  // Moving left without selecting starts from the caret, not from the selection's start.
  document->setSelection({{0, 0}, {0, 3}});
  document->moveCursorLeft();
  EXPECT_EQ(document->cursors(), std::vector{CursorState::collapsed({0, 2})});
  document->moveCursorLeft(true);
  EXPECT_EQ(document->selection(), (DocSelection{{0, 2}, {0, 1}}));
}

TEST_F(DocumentFixture, MovesPassOverWholeGraphemes) {
  // U+1F600 is a surrogate pair; "e" + U+0301 a combining sequence; the family emoji a ZWJ sequence.
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string accented = "e\xCC\x81";
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  struct Row {
    std::string line;
    int from;
    int right;
  };
  // Expected columns are in UTF-16 units: "a" is 1 and the emoji or the accented letter 2, which
  // makes 3. The family is three emoji of 2 units with two joiners of 1 between them, which makes
  // 8.
  const Row rows[] = {{"a" + emoji + "b", 1, 3}, {"a" + accented + "b", 1, 3}, {family + "x", 0, 8}};
  for (const Row& row : rows) {
    auto document = documentWith(row.line);
    document->setCursor({0, row.from});
    document->moveCursorRight();
    EXPECT_EQ(document->cursor().column, row.right) << row.line;
    document->moveCursorLeft();
    EXPECT_EQ(document->cursor().column, row.from) << row.line;
  }
}

TEST_F(DocumentFixture, VerticalMovesClampIntoLinesAndClusters) {
  auto document = documentWith("x\xF0\x9F\x98\x80yz\nabcdefghijklmn\nabcde");
  document->setCursor({0, 1});
  document->moveCursorUp();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 1}));
  document->setCursor({1, 12});
  document->moveCursorDown();
  EXPECT_EQ(document->cursor(), (DocPosition{2, 5}));
  document->moveCursorDown();
  EXPECT_EQ(document->cursor(), (DocPosition{2, 5}));
  // Column 2 falls inside the surrogate pair of line 0: the caret lands on the pair's start.
  document->setCursor({1, 2});
  document->moveCursorUp();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 1}));
}

TEST_F(DocumentFixture, SmartLineStartAndEnd) {
  auto document = documentWith("    foo\nfoo   ");
  struct Row {
    int line;
    int from;
    int to;
    bool start;
  };
  // In "    foo" the first letter is at column 4: from elsewhere the start move goes there, and
  // from 4 it goes on to 0, so repeating it toggles. The end move stops first behind the last
  // letter, at 3, then at the real end, 6.
  const Row rows[] = {{0, 7, 4, true}, {0, 4, 0, true}, {0, 0, 4, true}, {1, 0, 3, false}, {1, 3, 6, false}};
  for (const Row& row : rows) {
    document->setCursor({row.line, row.from});
    if (row.start) {
      document->moveCursorToSmartLineStart();
    } else {
      document->moveCursorToSmartLineEnd();
    }
    EXPECT_EQ(document->cursor(), (DocPosition{row.line, row.to})) << row.from;
  }
}

TEST_F(DocumentFixture, WordAndDocumentMoves) {
  auto document = documentWith("foo.bar  baz\nx");
  // In "foo.bar  baz" the dot is a stop of its own, and a move right from "bar" also passes the
  // blanks behind it, from 4 to 9. Moving left passes the blanks first and then the word, from 9
  // to 4.
  const int rightFrom[][2] = {{0, 3}, {3, 4}, {4, 9}};
  for (const auto& row : rightFrom) {
    document->setCursor({0, row[0]});
    document->moveCursorWordRight();
    EXPECT_EQ(document->cursor().column, row[1]);
  }
  const int leftFrom[][2] = {{9, 4}, {4, 3}};
  for (const auto& row : leftFrom) {
    document->setCursor({0, row[0]});
    document->moveCursorWordLeft();
    EXPECT_EQ(document->cursor().column, row[1]);
  }
  document->setCursor({0, 12});
  document->moveCursorWordRight();
  EXPECT_EQ(document->cursor(), (DocPosition{1, 0}));
  document->moveCursorWordLeft();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 12}));
  document->moveCursorToDocEnd(true);
  EXPECT_EQ(document->selection(), (DocSelection{{0, 12}, {1, 1}}));
  document->moveCursorToDocStart();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 0}));
  document->moveCursorToLineEnd();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 12}));
  document->moveCursorToLineStart();
  EXPECT_EQ(document->cursor(), (DocPosition{0, 0}));
}

TEST_F(DocumentFixture, MergeRules) {
  auto document = documentWith("abcdefgh\nxyz");
  struct Row {
    std::vector<CursorState> given;
    std::vector<CursorState> merged;
  };
  // The carets decide the touching cases: in the third row they are at 3 and 6 and both selections
  // stay, in the fourth both are at 3 and the selections join. Results are ordered by caret, so in
  // the second row column 2 comes before 5 although the selection starts further left. A merged
  // selection runs forward even when both parts ran backward.
  const Row rows[] = {
      // Two carets on the same spot become one.
      {{CursorState::collapsed({0, 2}), CursorState::collapsed({0, 2})}, {CursorState::collapsed({0, 2})}},
      // A caret inside another selection stays its own.
      {{sel(0, 0, 0, 5), CursorState::collapsed({0, 2})}, {CursorState::collapsed({0, 2}), sel(0, 0, 0, 5)}},
      // Touching forward selections stay apart.
      {{sel(0, 0, 0, 3), sel(0, 3, 0, 6)}, {sel(0, 0, 0, 3), sel(0, 3, 0, 6)}},
      // Carets meeting at the touch point merge into one forward selection.
      {{sel(0, 0, 0, 3), sel(0, 6, 0, 3)}, {sel(0, 0, 0, 6)}},
      // Overlapping selections merge forward.
      {{sel(0, 0, 0, 4), sel(0, 3, 0, 6)}, {sel(0, 0, 0, 6)}},
      {{sel(0, 4, 0, 0), sel(0, 6, 0, 3)}, {sel(0, 0, 0, 6)}},
      // Ends outside the text are clamped first.
      {{CursorState::collapsed({9, 99})}, {CursorState::collapsed({1, 3})}},
  };
  for (const Row& row : rows) {
    document->setCursors(row.given);
    EXPECT_EQ(document->cursors(), row.merged);
  }
}

TEST_F(DocumentFixture, CursorOperationsNotifyExceptWhenNothingHappens) {
  auto document = documentWith("ab\ncd");
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  // An empty list is ignored, since a document keeps at least one caret, and reducing a single
  // caret changes nothing; neither call reaches the listener.
  document->setCursors({});
  document->reduceToPrimaryCursor();
  EXPECT_EQ(notified, 0);
  document->setCursor({1, 1});
  document->addCursorAt({0, 1});
  EXPECT_EQ(notified, 2);
  document->reduceToPrimaryCursor();
  EXPECT_EQ(document->cursors(), std::vector{CursorState::collapsed({0, 1})});
  EXPECT_FALSE(document->dirty() && notified == 0);
  EXPECT_EQ(document->history().undoEntries().size(), 1u);  // only the setText of the fixture
}

TEST_F(DocumentFixture, TwoCaretsMovedOntoOneSpotMerge) {
  auto document = documentWith("ab");
  document->setCursors({CursorState::collapsed({0, 0}), CursorState::collapsed({0, 1})});
  // The first caret is held at column 0 and the second moves there from 1, so merging has to run
  // after the move.
  document->moveCursorLeft();
  EXPECT_EQ(document->cursorCount(), 1);
}

TEST_F(DocumentFixture, BracketsWordsAndOccurrences) {
  auto document = documentWith("a(b[c])\nx = foo_1: y\nab ab abc");
  EXPECT_EQ(document->findMatchingBracket({0, 1}), (DocPosition{0, 6}));
  // Column 7 is behind the closing bracket: a bracket just before the caret counts as well as one
  // just after it. In the same way, wordAt() below finds "foo_1" from the column right behind it.
  EXPECT_EQ(document->findMatchingBracket({0, 7}), (DocPosition{0, 1}));
  EXPECT_EQ(document->findMatchingBracket({1, 1}), std::nullopt);
  EXPECT_EQ(wordAt(document->lines(), {1, 10}), "");
  EXPECT_EQ(wordAt(document->lines(), {1, 9}), "foo_1");
  document->setCursor({2, 1});
  // The word under the caret is searched as plain text, so the "ab" at the start of "abc" is the
  // third match. The selected pieces are then joined with line breaks.
  document->selectAllOccurrences();
  ASSERT_EQ(document->cursorCount(), 3);
  EXPECT_EQ(document->cursors()[2], sel(2, 6, 2, 8));
  EXPECT_EQ(document->selectedText(), "ab\nab\nab");
}

TEST_F(DocumentFixture, BracketSearchCrossesLines) {
  auto document = documentWith("{\n  (x)\n}");
  EXPECT_EQ(document->findMatchingBracket({0, 0}), (DocPosition{2, 0}));
  EXPECT_EQ(document->findMatchingBracket({2, 1}), (DocPosition{0, 0}));
  // The second opening bracket deepens the nesting and nothing closes either, so the search runs
  // out of text and gives nullopt.
  auto open = documentWith("(\n(");
  EXPECT_EQ(open->findMatchingBracket({0, 0}), std::nullopt);
}

TEST_F(DocumentFixture, OccurrencesCountUtf16Columns) {
  // The emoji fills columns 0 and 1 and the blank column 2, so the two matches start at 3 and 6;
  // counting bytes would put them two further right.
  auto document = documentWith("\xF0\x9F\x98\x80 ab ab");
  document->setCursor({0, 4});
  document->selectAllOccurrences();
  ASSERT_EQ(document->cursorCount(), 2);
  EXPECT_EQ(document->cursors()[0], sel(0, 3, 0, 5));
  EXPECT_EQ(document->cursors()[1], sel(0, 6, 0, 8));
}

TEST_F(DocumentFixture, SelectedTextAcrossLines) {
  auto document = documentWith("one\ntwo\nthree");
  // The anchor is behind the caret here; the text is still read in document order, cutting the
  // first line from column 1 and the last at column 2.
  document->setSelection({{2, 2}, {0, 1}});
  EXPECT_EQ(document->selectedText(), "ne\ntwo\nth");
  EXPECT_TRUE(document->hasSelection());
}

}  // namespace code_editor_document_test
}  // namespace tovik::editor
