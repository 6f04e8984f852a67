/*
 * Checks what the edits of EditorDocument do to the text, the carets, the undo history and the
 * listeners. Tests build a document with documentWith() or documentAt(), run edits and compare the
 * results. With several carets, an edit at one shifts those behind it. Moving a line off the edge,
 * deleting an empty selection or dedenting flat text notifies nobody, whereas a backspace at the
 * document's start still records a step.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {
namespace code_editor_edits_test {

struct EditsFixture : ::testing::Test {
  base::EventLoop loop;

  // The text has to come before the cursors, because positions are clamped into the text present
  // at the time; an empty document would pull them all to its start.
  std::shared_ptr<EditorDocument> documentWith(const std::string& text, std::vector<CursorState> cursors) {
    auto document = EditorDocument::create();
    document->setText(text);
    document->setCursors(cursors);
    return document;
  }
  std::shared_ptr<EditorDocument> documentAt(const std::string& text, DocPosition caret) {
    return documentWith(text, {CursorState::collapsed(caret)});
  }
};

CursorState at(int line, int column) { return CursorState::collapsed({line, column}); }
CursorState sel(int anchorLine, int anchorCol, int line, int col) {
  return {{line, col}, {anchorLine, anchorCol}};
}

TEST_F(EditsFixture, EnterCopiesTheIndentBeforeTheCaret) {
  auto document = documentAt("    foo(bar)", {0, 8});
  document->insertAtCursor("\n");
  EXPECT_EQ(document->text(), "    foo(\n    bar)");
  EXPECT_EQ(document->cursor(), (DocPosition{1, 4}));
  // Column 2 is in the middle of the indent, so only the two blanks before the caret are copied.
  // Together with the two left behind it, "foo" keeps its four.
  auto shallow = documentAt("    foo", {0, 2});
  shallow->insertAtCursor("\n");
  EXPECT_EQ(shallow->text(), "  \n    foo");
  EXPECT_EQ(shallow->cursor(), (DocPosition{1, 2}));
}

TEST_F(EditsFixture, MultiLineInsertAddsNoIndent) {
  auto document = documentAt("  xy", {0, 3});
  // Only a lone line break brings the indent along; a text with several lines goes in as it is,
  // and the caret ends behind its last character, before "y".
  document->insertAtCursor("a\nb\nc");
  EXPECT_EQ(document->text(), "  xa\nb\ncy");
  EXPECT_EQ(document->cursor(), (DocPosition{2, 1}));
}

TEST_F(EditsFixture, EditsAtSeveralCursorsCarryEachOther) {
  auto document = documentWith("abcdefg", {at(0, 2), at(0, 5)});
  // Inserting at column 2 pushes the second caret from 5 to 6, and its own letter then takes it to
  // 7.
  document->insertAtCursor("x");
  EXPECT_EQ(document->text(), "abxcdexfg");
  EXPECT_EQ(document->cursors(), (std::vector{at(0, 3), at(0, 7)}));
  auto joined = documentWith("ab", {at(0, 1), at(0, 2)});
  joined->deleteBackward();
  EXPECT_EQ(joined->text(), "");
  EXPECT_EQ(joined->cursors(), std::vector{at(0, 0)});
  auto lines = documentWith("a\nb\nc", {at(0, 1), at(2, 1)});
  lines->insertAtCursor("\n");
  EXPECT_EQ(lines->text(), "a\n\nb\nc\n");
  EXPECT_EQ(lines->cursors(), (std::vector{at(1, 0), at(4, 0)}));
}

TEST_F(EditsFixture, PasteDistributesLinesOverAsManyCursors) {
  auto two = documentWith("1\n2", {at(0, 1), at(1, 1)});
  // As many lines as cursors gives one line to each cursor. With three cursors for two lines the
  // counts differ, so every cursor gets the whole text.
  two->replaceSelection("one\ntwo");
  EXPECT_EQ(two->text(), "1one\n2two");
  auto three = documentWith("1\n2\n3", {at(0, 1), at(1, 1), at(2, 1)});
  three->replaceSelection("one\ntwo");
  EXPECT_EQ(three->text(), "1one\ntwo\n2one\ntwo\n3one\ntwo");
  auto indented = documentAt("    x", {0, 5});
  // Unlike insertAtCursor("\n"), replacing the selection with a line break copies no indent.
  indented->replaceSelection("\n");
  EXPECT_EQ(indented->text(), "    x\n");
}

TEST_F(EditsFixture, BackspaceAndDeleteTakeWholeGraphemes) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  auto document = documentAt("a" + emoji, {0, 3});
  document->deleteBackward();
  EXPECT_EQ(document->text(), "a");
  auto accented = documentAt("ae\xCC\x81", {0, 3});
  accented->deleteBackward();
  EXPECT_EQ(accented->text(), "a");
  auto forward = documentAt(emoji + "b", {0, 0});
  forward->deleteForward();
  EXPECT_EQ(forward->text(), "b");
}

TEST_F(EditsFixture, DeletesAtLineEdges) {
  auto document = documentAt("l0\nl1\nabc\nd", {3, 0});
  document->deleteBackward();
  EXPECT_EQ(document->text(), "l0\nl1\nabcd");
  EXPECT_EQ(document->cursor(), (DocPosition{2, 3}));
  document->deleteForward();
  EXPECT_EQ(document->text(), "l0\nl1\nabc");
  // At a line's end deleteForward() takes the break and joins the lines, while deleteToLineEnd()
  // below stops short of the break and leaves the text as it was.
  document->setCursor({1, 2});
  document->deleteForward();
  EXPECT_EQ(document->text(), "l0\nl1abc");
  auto edge = documentAt("ab\ncd", {0, 2});
  edge->deleteToLineEnd();
  EXPECT_EQ(edge->text(), "ab\ncd");
  edge->setCursor({1, 1});
  edge->deleteToLineEnd();
  EXPECT_EQ(edge->text(), "ab\nc");
  // Boundary edits still record a step and mark dirty.
  auto start = documentAt("x", {0, 0});
  const auto steps = start->history().undoEntries().size();
  start->deleteBackward();
  EXPECT_EQ(start->history().undoEntries().size(), steps + 1);
}

TEST_F(EditsFixture, WordDeletes) {
  auto document = documentAt("foo.bar  baz", {0, 9});
  // Going back from column 9 removes "bar" along with the two blanks behind it, as a word move
  // left would pass them.
  document->deleteWordBackward();
  EXPECT_EQ(document->text(), "foo.baz");
  EXPECT_EQ(document->cursor(), (DocPosition{0, 4}));
  document->deleteWordForward();
  EXPECT_EQ(document->text(), "foo.");
  auto join = documentAt("a\nb", {1, 0});
  join->deleteWordBackward();
  EXPECT_EQ(join->text(), "ab");
}

TEST_F(EditsFixture, DeleteSelectionWithoutSelectionRecordsNothing) {
  auto document = documentAt("abc", {0, 1});
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  const auto steps = document->history().undoEntries().size();
  document->deleteSelection();
  EXPECT_EQ(document->history().undoEntries().size(), steps);
  EXPECT_EQ(notified, 0);
  document->setSelection({{0, 0}, {0, 2}});
  document->deleteSelection();
  EXPECT_EQ(document->text(), "c");
}

TEST_F(EditsFixture, DeleteLine) {
  auto single = documentAt("only", {0, 2});
  single->deleteLine();
  EXPECT_EQ(single->text(), "");
  auto block = documentWith("l0\nl1\nl2\nl3\nl4\nl5", {sel(2, 0, 4, 1)});
  block->deleteLine();
  EXPECT_EQ(block->text(), "l0\nl1\nl5");
  EXPECT_EQ(block->cursors(), std::vector{at(2, 1)});
  auto last = documentAt("a\nbbb", {1, 3});
  last->deleteLine();
  EXPECT_EQ(last->text(), "a");
  EXPECT_EQ(last->cursors(), std::vector{at(0, 1)});
}

TEST_F(EditsFixture, DuplicateLine) {
  auto document = documentAt("l0\nl1\nl2\nl3\nl4\nabcdef", {5, 3});
  document->duplicateLine();
  EXPECT_EQ(document->lineAt(6), "abcdef");
  EXPECT_EQ(document->cursor(), (DocPosition{6, 3}));
  // With a selection it is the selected text that is repeated right behind itself, not the line,
  // so no break is added and the caret ends behind the copy.
  auto selected = documentWith("foo", {sel(0, 0, 0, 3)});
  selected->duplicateLine();
  EXPECT_EQ(selected->text(), "foofoo");
  EXPECT_EQ(selected->cursors(), std::vector{at(0, 6)});
}

TEST_F(EditsFixture, MoveLines) {
  auto top = documentAt("a\nb", {0, 0});
  int notified = 0;
  auto listener = top->addListener([&] { ++notified; });
  top->moveLineUp();
  EXPECT_EQ(top->text(), "a\nb");
  EXPECT_EQ(notified, 0);
  auto block = documentWith("a\nb\nc\nd", {sel(1, 0, 2, 1)});
  block->moveLineUp();
  EXPECT_EQ(block->text(), "b\nc\na\nd");
  EXPECT_EQ(block->cursors(), std::vector{sel(0, 0, 1, 1)});
  // Two moves down take the block b, c past "a" and then past "d". The third finds it on the last
  // lines and changes nothing.
  block->moveLineDown();
  block->moveLineDown();
  EXPECT_EQ(block->text(), "a\nd\nb\nc");
  block->moveLineDown();
  EXPECT_EQ(block->text(), "a\nd\nb\nc");
}

TEST_F(EditsFixture, ToggleComment) {
  struct Row {
    std::string before;
    std::string after;
  };
  // Removing a comment takes the marker and one blank if there is one, so "//foo" works too.
  // Adding one puts "// " behind the indent, but a line of blanks has no text to align to and gets
  // it at column 0.
  const Row rows[] = {
      {"  foo", "  // foo"}, {"  // foo", "  foo"}, {"//foo", "foo"}, {"", "// "}, {"   ", "//    "}};
  for (const Row& row : rows) {
    auto document = documentAt(row.before, {0, 0});
    document->toggleComment();
    EXPECT_EQ(document->text(), row.after) << row.before;
  }
  // One line without a marker is enough to comment them all, so "//foo" gets a second marker that
  // a later toggle can take off again. Both ends of the selection shift by the three characters
  // added.
  auto mixed = documentWith("//foo\nbar", {sel(0, 0, 1, 1)});
  mixed->toggleComment();
  EXPECT_EQ(mixed->text(), "// //foo\n// bar");
  EXPECT_EQ(mixed->cursors(), std::vector{sel(0, 3, 1, 4)});
  auto walking = documentAt("0\n1\n2\n3\nfour\n5\n6\n7\n8\n9", {4, 2});
  walking->toggleComment();
  EXPECT_EQ(walking->lineAt(4), "// four");
  EXPECT_EQ(walking->cursor(), (DocPosition{5, 1}));
}

TEST_F(EditsFixture, IndentAndDedent) {
  auto document = documentWith("a\n\n   b\n c", {sel(0, 1, 3, 1)});
  document->indentLines();
  EXPECT_EQ(document->text(), "  a\n  \n     b\n   c");
  EXPECT_EQ(document->cursors(), std::vector{sel(0, 3, 3, 3)});
  // The first dedent undoes the indent. The second removes at most two blanks from each line: "
  // b" keeps one, " c" loses its only one, and lines without blanks stay.
  document->dedentLines();
  document->dedentLines();
  EXPECT_EQ(document->text(), "a\n\n b\nc");
  auto flat = documentAt("x", {0, 0});
  int notified = 0;
  auto listener = flat->addListener([&] { ++notified; });
  flat->dedentLines();
  EXPECT_EQ(notified, 0);
}

TEST_F(EditsFixture, TabReplacesTheSelectionWithTwoSpaces) {
  auto document = documentWith("abc", {sel(0, 0, 0, 2)});
  document->insertTab();
  EXPECT_EQ(document->text(), "  c");
  EXPECT_EQ(document->cursor(), (DocPosition{0, 2}));
}

TEST_F(EditsFixture, SetTextClampsCursorsAndIsOneStep) {
  auto document = documentAt("abcdef\nxyz", {1, 3});
  // The second line is gone, so the caret from {1, 3} lands at the end of the only line left.
  document->setText("ab");
  EXPECT_EQ(document->cursors(), std::vector{at(0, 2)});
  document->undo();
  EXPECT_EQ(document->text(), "abcdef\nxyz");
}

TEST_F(EditsFixture, SplittingASurrogatePairAndJoiningItAgainKeepsValidText) {
  auto document = documentAt("\xF0\x9F\x98\x80", {0, 1});
  document->insertAtCursor("x");
  // The caret stands between the two halves of the pair. Each half takes three bytes on its own
  // and the "x" one, which makes 7; deleting the "x" has to fuse the halves into the four-byte
  // character again.
  EXPECT_EQ(document->lineAt(0).size(), 7u);
  document->deleteBackward();
  EXPECT_EQ(document->text(), "\xF0\x9F\x98\x80");
}

TEST_F(EditsFixture, EditNotifiesOnceAndMarksDirty) {
  auto document = EditorDocument::create();
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  document->insertAtCursor("a");
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(document->dirty());
  EXPECT_TRUE(document->analysisScheduler().isScheduled());
}

}  // namespace code_editor_edits_test
}  // namespace tovik::editor
