/*
 * Covers edits from the command that computes new text up to the controller that writes it and the
 * history that undoes it. Commands are tried first as plain text-to-text functions. The controller
 * tests then run them against a fake panel, where a committed run writes the file, records the
 * change and refreshes, while an uncommitted one just shows the text. Results arrive as futures,
 * so a test has to drain the event loop before it reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/line_col.h"
#include "editor/tests/edit_fake_preview_panel.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {
namespace edit_controller_test {

using edit_fake_panel::FakePreviewPanel;

// The fake panel completes everything at once; the coroutines resume on the test's loop.
template <class T>
T settled(const base::Future<T>& future) {
  // Has to come before get(): the controller's coroutine finishes only when the loop runs, and an
  // event loop must already exist on this thread.
  base::EventLoop::current().runUntilIdle();
  EXPECT_TRUE(future.isReady());
  return future.get();
}

// Collects debug output for as long as the object lives and then puts the earlier sink back, so
// later tests print as before. The installed sink points at this object, which must therefore stay
// in place until it is destroyed.
struct CapturedLines {
  std::vector<std::string> lines;
  quillon::DebugPrintSink previous;
  CapturedLines() {
    previous = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~CapturedLines() { quillon::setDebugPrintSink(previous); }
};

// Lines count from 1 and columns from 0: (2, 2) is an element indented by two spaces on the second
// line.
InspectorNodeSource at(const std::string& file, std::int64_t line, std::int64_t column) {
  return InspectorNodeSource{file, line, column, std::nullopt, std::nullopt};
}

TEST(EditLineCol, OffsetsAreClampedAndCountUtf16) {
  const std::string text = "ab\n😀x\nz";
  EXPECT_EQ(offsetFromLineCol(text, 1, 1), 1);
  EXPECT_EQ(offsetFromLineCol(text, 2, 2), 5);
  // A line past the end gives the text's length, 8 units, and a negative column gives the start of
  // its line.
  EXPECT_EQ(offsetFromLineCol(text, 9, 0), 8);
  EXPECT_EQ(offsetFromLineCol(text, 1, -5), 0);
  EXPECT_EQ(lineColAt(text, 5), (std::pair<std::int64_t, std::int64_t>(2, 2)));
  EXPECT_EQ(lineColAt(text, 99), (std::pair<std::int64_t, std::int64_t>(3, 1)));
}

TEST(EditCommands, PositionalParametersKeepTheirWrittenForm) {
  const std::string doc = "Icon home size:3\nText \"a b\"\n";
  // The lower-case element name as the path addresses the positional argument. The new value
  // arrives quoted, but it is written bare because the old one was bare.
  SetParamCommand bare(at("f", 1, 0), {"icon"}, "\"star\"", 0);
  EXPECT_EQ(bare.apply(doc), "Icon star size:3\nText \"a b\"\n");
  // A bare value cannot hold a space, so the quotes stay here although the old value had none.
  SetParamCommand spaced(at("f", 1, 0), {"icon"}, "\"two words\"", 0);
  EXPECT_EQ(spaced.apply(doc), "Icon \"two words\" size:3\nText \"a b\"\n");
  SetParamCommand quoted(at("f", 2, 0), {"text"}, "\"c\"", 0);
  EXPECT_EQ(quoted.apply(doc), "Icon home size:3\nText \"c\"\n");
  // The path names a real parameter, so the positional index 0 has no effect and "home" stays.
  SetParamCommand named(at("f", 1, 0), {"size"}, "4", 0);
  EXPECT_EQ(named.apply(doc), "Icon home size:4\nText \"a b\"\n");
  EXPECT_EQ(SetParamCommand(at("f", 1, 0), {"#style", "color"}, "red").label(), "Set #style color");
}

TEST(EditCommands, PaddingAndStackMovesClampAtZero) {
  const std::string doc = "Box\n  #padding all 4\n";
  // The numbers are changes per side, left first. Left goes from 4 to -6, is clamped to 0 and is
  // dropped from the result, so "all" has to be rewritten as "only" with the three remaining
  // sides.
  EXPECT_EQ(SetPaddingCommand(at("f", 1, 0), {-10, 0, 0, 0}).apply(doc), "Box\n  #padding only top:4 right:4 bottom:4\n");
  const std::string stack = "Stack\n  Icon x\n";
  // An unpositioned child is wrapped in a new Positioned element and indented one step deeper; the
  // move of -3 ends at left:0.
  EXPECT_EQ(StackMoveCommand(at("f", 2, 2), -3, 5).apply(stack), "Stack\n  Positioned left:0 top:5\n    Icon x\n");
}

class EditControllerTest : public ::testing::Test {
 protected:
  // Constructed before the test body runs, so the controller and settled() find a current loop.
  base::EventLoop loop;
};

TEST_F(EditControllerTest, CommittedEditsAreWrittenRecordedUndoneAndRedone) {
  FakePreviewPanel panel;
  const std::string doc = "Column\n  Text a size:1\n";
  panel.write("home.tovik", doc);
  EditController controller(panel);
  auto command = std::make_shared<SetParamCommand>(at("home.tovik", 2, 2), std::vector<std::string>{"size"}, "2");
  EXPECT_EQ(settled(controller.run(command, true)), std::nullopt);
  const std::string after = "Column\n  Text a size:2\n";
  EXPECT_EQ(panel.read("home.tovik"), after);
  ASSERT_EQ(controller.history().undoRecords().size(), 1u);
  // The third field is false for the edit and true for the undo below; the text passed along is
  // what the file now holds.
  EXPECT_EQ(panel.refreshes.back(), (FakePreviewPanel::Refresh{std::nullopt, "home.tovik", false, after}));

  settled(controller.undo());
  EXPECT_EQ(panel.read("home.tovik"), doc);
  EXPECT_EQ(panel.refreshes.back(), (FakePreviewPanel::Refresh{std::nullopt, "home.tovik", true, doc}));
  settled(controller.redo());
  EXPECT_EQ(panel.read("home.tovik"), after);
}

TEST_F(EditControllerTest, TransientAndUnchangedEditsWriteNothing) {
  FakePreviewPanel panel;
  panel.write("home.tovik", "Text a size:1\n");
  EditController controller(panel);
  // Sets size to the value it already has, so the command yields the same text. Run once committed
  // and once not, it clears the board's transient state a single time and writes nothing.
  auto same = std::make_shared<SetParamCommand>(at("home.tovik", 1, 0), std::vector<std::string>{"size"}, "1",
                                                std::nullopt, "board");
  EXPECT_EQ(settled(controller.run(same, true)), std::nullopt);
  EXPECT_EQ(settled(controller.run(same, false)), std::nullopt);
  EXPECT_EQ(panel.cleared, (std::vector<std::optional<std::string>>{"board"}));
  auto changed = std::make_shared<SetParamCommand>(at("home.tovik", 1, 0), std::vector<std::string>{"size"}, "5");
  EXPECT_EQ(settled(controller.run(changed, false)), std::nullopt);
  EXPECT_EQ(panel.transients.back().text, "Text a size:5\n");
  EXPECT_EQ(panel.writes, 0);
  EXPECT_TRUE(controller.history().undoRecords().empty());
  // The uncommitted change was not recorded, so there is nothing to undo and no write follows.
  settled(controller.undo());
  EXPECT_EQ(panel.writes, 0);
}

TEST_F(EditControllerTest, FailuresAreReportedAndLeaveTheFile) {
  CapturedLines log;
  FakePreviewPanel panel;
  panel.write("home.tovik", "Text a\n");
  EditController controller(panel);
  // Column 1 lies inside the word Text. An element is found by its exact start, so the delete is
  // refused.
  auto moved = std::make_shared<DeleteCommand>(at("home.tovik", 1, 1));
  EXPECT_EQ(settled(controller.run(moved, true)), "no element at sourceOffset 1");
  EXPECT_EQ(log.lines.back(), "[edit] Delete failed: StructuralEditError: no element at sourceOffset 1");

  // The edit itself is valid here and just the write fails; a change that did not reach the disk
  // must not enter the undo history.
  panel.failWrites = true;
  auto set = std::make_shared<SetParamCommand>(at("home.tovik", 1, 0), std::vector<std::string>{"size"}, "2");
  EXPECT_EQ(settled(controller.run(set, true)), "disk full");
  EXPECT_TRUE(controller.history().undoRecords().empty());
  panel.failWrites = false;

  // Covers a relative climb, an absolute path and a path that starts inside the project and then
  // leaves it. The message repeats the path as it was given.
  for (const char* outside : {"../../etc/passwd", "/etc/hosts", "tovik/../../x.tovik"}) {
    auto escape = std::make_shared<SetParamCommand>(at(outside, 1, 0), std::vector<std::string>{"size"}, "2");
    EXPECT_EQ(settled(controller.run(escape, true)), std::string("the file lies outside the open project: ") + outside);
  }
  // The path through this link contains no "..", yet it leads out of the project. The test asks
  // for some error without fixing its text.
  std::filesystem::create_directory_symlink("/tmp", panel.project().file("tovik/out"));
  auto linked = std::make_shared<SetParamCommand>(at("out/x.tovik", 1, 0), std::vector<std::string>{"size"}, "2");
  EXPECT_NE(settled(controller.run(linked, true)), std::nullopt);
  EXPECT_EQ(panel.read("home.tovik"), "Text a\n");
}

TEST_F(EditControllerTest, UndoRefusesToOverwriteALaterChange) {
  CapturedLines log;
  FakePreviewPanel panel;
  panel.write("home.tovik", "Text a\n");
  EditController controller(panel);
  auto set = std::make_shared<SetParamCommand>(at("home.tovik", 1, 0), std::vector<std::string>{"size"}, "2");
  EXPECT_EQ(settled(controller.run(set, true)), std::nullopt);
  // Stands for a change made after the edit: the file no longer equals the text the history
  // recorded as its result.
  panel.write("home.tovik", "Text a size:2\nText typed\n");
  settled(controller.undo());
  EXPECT_EQ(panel.read("home.tovik"), "Text a size:2\nText typed\n");
  EXPECT_EQ(log.lines.back(), "[edit] undo refused: home.tovik changed since the edit");
  // A refused undo drops its record and does not move it to redo, so neither direction can later
  // overwrite the typed line.
  EXPECT_TRUE(controller.history().undoRecords().empty());
  EXPECT_TRUE(controller.history().redoRecords().empty());
}

TEST(EditHistory, HoldsFiftyAndANewEditClearsRedo) {
  EditHistory history;
  // Each record holds the text before and after, i and i + 1. The 51st pushes out the oldest,
  // which leaves "1" in front and "50" on top.
  for (int i = 0; i < 51; ++i) history.record({"f", std::to_string(i), std::to_string(i + 1), std::nullopt});
  EXPECT_EQ(history.undoRecords().size(), 50u);
  EXPECT_EQ(history.undoRecords().front().before, "1");
  EXPECT_EQ(history.popUndo()->before, "50");
  // The popped record moved to the redo side: 49 to undo plus 1 to redo.
  EXPECT_EQ(history.undoRecords().size() + history.redoRecords().size(), 50u);
  history.record({"f", "x", "y", std::nullopt});
  EXPECT_TRUE(history.redoRecords().empty());
  EXPECT_EQ(EditHistory().popUndo(), std::nullopt);
}

}  // namespace edit_controller_test
}  // namespace tovik::editor
