/*
 * Checks the document's undo history and the line list its steps are stored in. An edit records
 * the lines and cursors from before it, undo and redo swap such states in, and a new edit after an
 * undo drops what could be redone. Keeping whole line lists per step is affordable because copies
 * of a LineList share storage, which the last two tests cover by measuring the extra bytes and by
 * editing one copy beside another.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {
namespace code_editor_undo_test {

// The loop is declared first, so it exists before the document and outlives it.
struct UndoFixture : ::testing::Test {
  base::EventLoop loop;
  std::shared_ptr<EditorDocument> document = EditorDocument::create();
};

TEST_F(UndoFixture, TwoHundredStepsAreKept) {
  // One edit more than the history holds: the oldest step is dropped, so 200 undos stop at the
  // first "x" and a further undo has no effect.
  for (int i = 0; i < 201; ++i) document->insertAtCursor("x");
  for (int i = 0; i < 200; ++i) document->undo();
  EXPECT_EQ(document->text(), "x");
  document->undo();
  EXPECT_EQ(document->text(), "x");
  EXPECT_TRUE(document->history().undoEntries().empty());
}

TEST_F(UndoFixture, OneStepPerCharacter) {
  for (const char* key : {"a", "b", "c"}) document->insertAtCursor(key);
  document->undo();
  EXPECT_EQ(document->text(), "ab");
  EXPECT_EQ(document->cursor(), (DocPosition{0, 2}));
}

TEST_F(UndoFixture, UndoRestoresTextAndSelection) {
  document->setText("hello world");
  document->setSelection({{0, 0}, {0, 5}});
  // Replaces the selected "hello", leaving the cursor at column 3; the move then takes it to 2.
  // Undo brings back the selection from before the edit, and redo the column 2 rather than 3.
  document->insertAtCursor("bye");
  document->moveCursorLeft();
  document->undo();
  EXPECT_EQ(document->text(), "hello world");
  EXPECT_EQ(document->selection(), (DocSelection{{0, 0}, {0, 5}}));
  // Redo brings back the cursors of the moment of the undo, after the move.
  document->redo();
  EXPECT_EQ(document->text(), "bye world");
  EXPECT_EQ(document->cursor(), (DocPosition{0, 2}));
}

TEST_F(UndoFixture, UndoRedoRoundTripAndNewEditDropsRedo) {
  document->insertAtCursor("a");
  document->insertAtCursor("b");
  const auto lines = document->lines();
  const auto cursors = document->cursors();
  document->undo();
  document->redo();
  EXPECT_EQ(document->lines(), lines);
  EXPECT_EQ(document->cursors(), cursors);
  document->undo();
  // The undo left "a", and this edit makes it "ac" and drops the redoable "b". The redo below then
  // changes nothing and sends no notification.
  document->insertAtCursor("c");
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  document->redo();
  EXPECT_EQ(document->text(), "ac");
  EXPECT_EQ(notified, 0);
}

TEST_F(UndoFixture, UndoOnANewDocumentDoesNothing) {
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  document->undo();
  document->redo();
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(document->dirty());
}

TEST_F(UndoFixture, SnapshotsShareLinesWithTheDocument) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  document->setText(text);
  document->setCursor({2500, 0});
  document->insertAtCursor("x");
  // Refers into the history itself, so the document is not edited again below.
  const EditOp& step = document->history().undoEntries().back();
  // Beyond what the document holds, the step keeps the spine and the edited chunk's line
  // positions: never a second copy of the text.
  std::unordered_set<const void*> seen;
  std::size_t documentBytes = 0;
  // The document is counted first and `seen` is passed on to the second call, so storage shared by
  // both is not counted twice and stepBytes holds only what the step adds.
  document->lines().accountStorage(seen, documentBytes);
  std::size_t stepBytes = 0;
  step.linesBefore.accountStorage(seen, stepBytes);
  EXPECT_LT(stepBytes, documentBytes / 10);
  EXPECT_EQ(step.linesBefore.at(2500), "line 2500");
  EXPECT_EQ(document->lineAt(2500), "xline 2500");
}

TEST(CodeEditorLineList, EditsKeepCopiesApart) {
  std::string text;
  // No newline after the last number: it would add an empty line and make 1001.
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + (i < 999 ? "\n" : "");
  LineList list = LineList::fromText(text);
  const LineList copy = list;
  EXPECT_TRUE(list.sharesStorageWith(copy));
  list.erase(10, 600);
  list.insert(5, "new");
  list.set(0, "zero");
  for (int i = 0; i < 400; ++i) list.insert(200, "bulk");
  EXPECT_EQ(copy.size(), 1000u);
  EXPECT_EQ(copy.join(), text);
  EXPECT_EQ(list.size(), 1000u - 600 + 1 + 400);
  EXPECT_EQ(list.at(0), "zero");
  EXPECT_EQ(list.at(5), "new");
  EXPECT_EQ(list.at(11), "610");
  EXPECT_EQ(list.at(200), "bulk");
  EXPECT_EQ(list.at(list.size() - 1), "999");
  // A text has one line more than it has newlines, so even the empty text has one, empty, line.
  EXPECT_EQ(LineList::fromText("").size(), 1u);
  EXPECT_EQ(LineList::fromText("a\n").toVector(), (std::vector<std::string>{"a", ""}));
}

}  // namespace code_editor_undo_test
}  // namespace tovik::editor
