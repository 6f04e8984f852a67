/*
 * Checks the path from raw terminal bytes to what is known of the agent, and back to the key bytes
 * that answer it. Writes are turned into a grid of text rows, the readers pick a status, answer,
 * prompt or dialog out of such rows, and the streamer turns fed chunks into events. The planners
 * then work out keys or steps from what was read. Tests build their own screens, so an open escape
 * sequence in one cannot reach another; the shared pieces are the row helper and one sample
 * dialog. The glyphs in the sample rows matter, since the readers tell rows apart by them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "agents/coding_agent/claude_tui_events.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "agents/coding_agent/terminal_screen.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace claude_screen_test {

// Counts rows from 0, while cursor sequences count from 1, so text drawn with row 10 is found at
// index 9. The index must lie within the grid, as nothing checks it here.
std::string row(const TerminalScreen& screen, int index) {
  return screen.lines()[static_cast<std::size_t>(index)];
}

TEST(TerminalScreenTest, CursorMovesAndErasesAsTheAgentDrawsThem) {
  TerminalScreen screen;
  // A new screen has 50 rows, and blank cells at the end of a row are left out, so an untouched
  // row is an empty string and not a run of spaces.
  EXPECT_EQ(screen.lines(), std::vector<std::string>(50, ""));
  screen.write("\x1b[10;5HX");
  EXPECT_EQ(row(screen, 9), "    X");
  // A position of 0 and a missing one both mean the first row and column. The cursor is moved to
  // 5;5 before each try, otherwise a home sequence that did nothing would pass too.
  for (const char* home : {"\x1b[0;0H", "\x1b[H"}) {
    screen.write(std::string("\x1b[5;5H") + home);
    EXPECT_EQ(screen.cursorRow(), 0);
    EXPECT_EQ(screen.cursorColumn(), 0);
  }
  // Moving down past the edge stops at the last row, index 49, rather than scrolling.
  screen.write("\x1b[999B");
  EXPECT_EQ(screen.cursorRow(), 49);
  // Tab stops are 8 columns apart: a fills column 0, the tab jumps from 1 to 8, and b lands there
  // with seven blanks between.
  screen.write("\x1b[Ha\tb");
  EXPECT_EQ(row(screen, 0), "a       b");
  screen.write("\x1b[?25l");
  EXPECT_EQ(row(screen, 0), "a       b");
  // Column 3 is index 2, so the erase takes the b at index 8 and leaves a with a trailing blank,
  // which the row then drops.
  screen.write("\x1b[1;3H\x1b[K");
  EXPECT_EQ(row(screen, 0), "a");
}

TEST(TerminalScreenTest, AnEscapeCutBetweenWritesIsAppliedWhenItsEndArrives) {
  TerminalScreen screen;
  // The open sequence must be held between writes without touching the grid: hello stays until the
  // J arrives and completes the erase of the whole display.
  screen.write("hello\x1b[2");
  EXPECT_EQ(row(screen, 0), "hello");
  screen.write("J");
  EXPECT_EQ(row(screen, 0), "");
}

TEST(TerminalScreenTest, ASequenceLeftOpenEndsAtTheNextEscapeOrItsBoundAndWhatFollowsIsDrawn) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    int row;
    std::string shown;
  };
  const std::string drip(5000, '.');
  // The bounds count the whole sequence with its opening bytes: 4 + 4092 makes 4096 for a command
  // and 2 + 254 makes 256 for parameters. What was gathered is dropped and the very next byte is
  // drawn. The literal after the cancel byte is split in two because the a and f of after would
  // otherwise be read as more hex digits.
  const std::vector<Case> cases{
      {"a title left open, then the next drawing", {"\x1b]0;title", "\x1b[2;1Hhello"}, 1, "hello"},
      {"a link left open in the same write", {"\x1b]8;;https://example.org\x1b[3;2Hlink"}, 2, " link"},
      {"a command cancelled", {"\x1b]0;title\x18" "after"}, 0, "after"},
      {"a command ended by ESC backslash still ends", {"\x1b]0;t\x1b", "\\kept"}, 0, "kept"},
      {"a command past its bound", {"\x1b]0;", drip.substr(0, 4092), "x"}, 0, "x"},
      {"parameters past their bound", {"\x1b[", drip.substr(0, 254), "12"}, 0, "12"},
  };
  for (const Case& each : cases) {
    TerminalScreen screen;
    for (const std::string& piece : each.writes) screen.write(piece);
    EXPECT_EQ(row(screen, each.row), each.shown) << each.name;
  }
  // Written a unit at a time, an open command costs no more per write as it grows.
  TerminalScreen screen;
  screen.write("\x1b]0;open");
  // The title start is 8 bytes, so 4088 dots fill the bound of 4096 and the other 912 are drawn.
  // At 400 columns they reach only the third row, which leaves the fifth row free for the check
  // below.
  for (char unit : drip) screen.write(std::string_view(&unit, 1));
  screen.write("\x1b[5;1Hend");
  EXPECT_EQ(row(screen, 4), "end");
}

TEST(TerminalScreenTest, TextWrapsAtTheLastColumnAndTheBottomRowScrolls) {
  TerminalScreen screen;
  // The grid is 400 columns wide by default, so the 401st character starts the second row.
  screen.write(std::string(401, 'x'));
  EXPECT_EQ(row(screen, 0), std::string(400, 'x'));
  EXPECT_EQ(row(screen, 1), "x");
  TerminalScreen small(3, 10);
  // The last newline comes without a carriage return, so it scrolls top away but keeps the column:
  // low and its two blanks leave the cursor at 5. Those blanks are not part of the row's text.
  small.write("top\r\nmid\r\nlow  \n");
  EXPECT_EQ(small.lines(), (std::vector<std::string>{"mid", "low", ""}));
  EXPECT_EQ(small.cursorRow(), 2);
  EXPECT_EQ(small.cursorColumn(), 5);
}

TEST(TerminalScreenTest, ResizingToAnotherSizeStartsBlankAndToTheSameSizeKeepsAll) {
  TerminalScreen screen(5, 20);
  screen.write("kept");
  screen.resize(5, 20);
  EXPECT_EQ(row(screen, 0), "kept");
  // A new size discards the drawing, even when the grid grows and the old text would still fit.
  screen.resize(6, 20);
  EXPECT_EQ(screen.lines(), std::vector<std::string>(6, ""));
}

TEST(TerminalScreenTest, StripAnsiKeepsTheTextAndTurnsCursorForwardIntoSpaces) {
  EXPECT_EQ(stripAnsi("a\x1b[3Cb"), "a   b");
  EXPECT_EQ(stripAnsi("\x1b]0;title\x07shown\r\n"), "shown\n");
  EXPECT_EQ(stripAnsi("\x1b[1;32mgreen\x1b[0m\x1b(B\x1b="), "green");
  // An explicit 0 gives no space here, while a missing count gives one. That differs from the home
  // position above, where 0 is taken as 1.
  EXPECT_EQ(stripAnsi("a\x1b[0Cb"), "ab");
  EXPECT_EQ(stripAnsi("a\x1b[Cb"), "a b");
  // Counts beyond any integer are held to the cap instead of throwing the chunk away.
  for (const char* count : {"99999999999", "10001", "000000000000000000000000012000"})
    EXPECT_EQ(stripAnsi(std::string("a\x1b[") + count + "Cb"), "a" + std::string(10'000, ' ') + "b") << count;
}

TEST(ScreenReadersTest, TheSpinnerRowMeansWorkingAndGivesTheStatus) {
  const ScreenLines spinner = {"✻ Thinking… (12s · esc to interrupt)"};
  EXPECT_TRUE(screenIsWorking(spinner));
  EXPECT_EQ(extractStatus(spinner), "Thinking… (12s)");
  // The ellipsis after the word is what marks work, even with no timer on the row. A token count
  // is a status row, yet does not prove work on its own.
  EXPECT_TRUE(screenIsWorking({"· Pondering…"}));
  EXPECT_FALSE(screenIsWorking({"· Pondering"}));
  EXPECT_TRUE(isStatusRow("1234 tokens"));
  EXPECT_FALSE(screenIsWorking({"1234 tokens"}));
}

// The spinner and the idle screen can reach the streamer in one read: the screen then shows no
// work and no edge at all, and its idle is the plug-in's to infer from the transcript.
TEST(ClaudeTuiTextStreamerTest, ASpinnerAndTheIdleScreenInOneReadGiveNoEdgeAndOnlyTheAnswer) {
  // The loop is never run by this test, so each check right after a feed relies on events being
  // delivered within that call. The order of declaration also matters: the subscription is
  // destroyed before the list its callback writes to.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  ClaudeTuiTextStreamer streamer;
  std::vector<std::string> seen;
  // Only three kinds of event are recorded. Others, such as status events, may be published
  // without showing up in the expected lists.
  const base::StreamSubscription events = streamer.events().listen([&](const ClaudeTuiEvent& event) {
    if (std::holds_alternative<ClaudeWorkingEvent>(event)) seen.push_back("working");
    if (std::holds_alternative<ClaudeIdleEvent>(event)) seen.push_back("idle");
    if (const auto* answer = std::get_if<ClaudeAnswerEvent>(&event)) seen.push_back("answer " + answer->text);
  });
  streamer.feed("\x1b[2K\r✻ Thinking… (1s · esc to interrupt)\x1b[2J\x1b[H⏺ Read it\r\n\r\n❯ \r\n");
  EXPECT_FALSE(streamer.working());
  EXPECT_EQ(seen, std::vector<std::string>{"answer Read it"});
  // Edges come once per change; a character split across chunks waits for its last byte.
  streamer.feed("\x1b[2J\x1b[H✻ Thinking… (2s · esc to interrupt)\r\n");
  // Only the timer differs from the frame before, so no second working entry may appear.
  streamer.feed("\x1b[2J\x1b[H✻ Thinking… (3s · esc to interrupt)\r\n");
  // The chunk ends on the first of the two bytes of é. The answer is published without it, then
  // published again in full once the second byte comes, so an answer event carries the whole text
  // so far and not just the new part.
  streamer.feed("\x1b[2J\x1b[H⏺ Read it all, caf\xC3");
  streamer.feed("\xA9\r\n\r\n❯ \r\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"answer Read it", "working", "idle", "answer Read it all, caf",
                                             "answer Read it all, café"}));
  // A window title left open does not hold back the screen drawn after it.
  streamer.feed("\x1b]0;\xE2\x9C\xB3 Working");
  streamer.feed("\x1b[2J\x1b[H⏺ Past the title that was left open, all of it\r\n\r\n❯ \r\n");
  EXPECT_EQ(seen.back(), "answer Past the title that was left open, all of it");
  // Once disposed the stream is closed and a late chunk publishes nothing.
  streamer.dispose();
  // The late chunk shows a spinner while the last known state was idle, so an open stream would
  // publish a working edge and the count would grow.
  const std::size_t before = seen.size();
  streamer.feed("\x1b[2J\x1b[H✻ Thinking… (4s · esc to interrupt)\r\n");
  EXPECT_EQ(seen.size(), before);
}

// An answer can be published after the idle edge, as the streamer test shows, so answer text must
// not count as a sign of new work.
TEST(ClaudeTuiEventsTest, OnlyTheWorkingEdgeOrAStatusLineReopensATurnEndedOnIdle) {
  const std::vector<std::pair<ClaudeTuiEvent, bool>> cases = {
      {ClaudeWorkingEvent{}, true},
      {ClaudeStatusEvent{"Thinking… (3s)", std::nullopt, std::nullopt}, true},
      {ClaudeIdleEvent{}, false},
      {ClaudeAnswerEvent{"more", true}, false},
      {ClaudeQuestionPendingEvent{}, false},
      {ClaudeQuestionGoneEvent{}, false},
      {ClaudeDialogEvent{}, false},
      {ClaudeDialogGoneEvent{}, false},
      {ClaudePermissionModeEvent{"plan"}, false},
      {ClaudeSubmitPromptEvent{}, false},
  };
  // The failure message prints the position of the event's type within the variant, which is
  // enough to find the failing case.
  for (const auto& [event, reopens] : cases) EXPECT_EQ(reopensIdleEndedTurn(event), reopens) << event.index();
}

TEST(ScreenReadersTest, TheInputBoxAndTheModeFooterAreReadFromTheBottomUp) {
  // A suggestion in the box reads as an empty string, because nobody typed it. No box at all gives
  // no value, and callers must keep the two apart.
  EXPECT_EQ(extractInputLine({"❯ Try \"fix lint errors\""}), "");
  EXPECT_EQ(extractInputLine({"❯ make\xC2\xA0it blue"}), "make it blue");
  EXPECT_EQ(extractInputLine({"no box"}), std::nullopt);
  EXPECT_EQ(extractPermissionMode({"⏵⏵ accept edits on (shift+tab to cycle)"}), "acceptEdits");
  // The lowest row has the mode glyph but no known mode, so the search goes on to the row above it
  // instead of giving up.
  EXPECT_EQ(extractPermissionMode({"⏸ plan mode on", "⏵⏵ something else"}), "plan");
  EXPECT_EQ(extractPermissionMode({"⏵⏵ nothing known"}), std::nullopt);
}

TEST(ScreenReadersTest, TheNewestAnswerSkipsToolStepsAndStopsAtTheFrame) {
  // The lowest bullet is a tool step, so the one above it is taken. Its second line loses the
  // two-space indent, and the blank row before the tool step is not kept.
  const ScreenLines screen = {"⏺ The title is blue now.",
                              "  It uses the theme colour.",
                              "",
                              "⏺ Read 2 files (ctrl+o to expand)",
                              "╭────╮",
                              "│ ❯  │"};
  EXPECT_EQ(extractAssistantText(screen), "The title is blue now.\nIt uses the theme colour.");
  EXPECT_EQ(extractAssistantText({"⏺ Done.   ? for shortcuts"}), "Done.");
  EXPECT_EQ(extractAssistantText({"⏺ Answer", "╭──╮", "tail"}), "Answer");
}

TEST(StartupDialogsTest, ReadyMarkersAndDialogsAreFoundInTheSqueezedText) {
  EXPECT_TRUE(matchesReadyMarker("? for\n shortcuts"));
  EXPECT_FALSE(matchesReadyMarker("welcome"));
  // The trust question matches only together with its cancel hint, as the last two cases show, so
  // the words alone are not enough.
  struct {
    const char* screen;
    std::optional<ClaudeStartupDialog> dialog;
  } cases[] = {
      {"warning: bypass permissions mode ... esc to cancel", ClaudeStartupDialog::bypassPermissions},
      {"new mcp server found ... 1. use this and all future ... esc to cancel",
       ClaudeStartupDialog::mcpApproval},
      {"do you trust this folder? esc to cancel", ClaudeStartupDialog::trust},
      {"do you trust this folder?", std::nullopt},
  };
  for (const auto& example : cases)
    EXPECT_EQ(matchStartupDialog(example.screen), example.dialog) << example.screen;
}

TEST(StartupDialogsTest, KeysSplitAtTheirLastEnterAndTheModelSwitchFollowsItsMark) {
  // Bytes 27, 91, 66 are the down arrow and 13 is Enter, so the arrows and the final Enter come
  // out as two pieces. A lone Enter goes into the first piece and leaves the second empty.
  EXPECT_EQ(splitAtLastEnter({27, 91, 66, 13}), std::make_pair(std::string("\x1b[B"), std::string("\r")));
  EXPECT_EQ(splitAtLastEnter({13}), std::make_pair(std::string("\r"), std::string()));
  EXPECT_EQ(modelSwitchConfirmKeys("❯ 1. yes, switch to opus"), KeyBytes({13}));
  EXPECT_EQ(modelSwitchConfirmKeys("❯ 1. no 2. yes, switch to opus"), KeyBytes({27, 91, 65, 13}));
  // With no matching row the key list is empty, so nothing is pressed on a screen that was not
  // recognised.
  EXPECT_EQ(modelSwitchConfirmKeys("nothing"), KeyBytes());
}

// Shared by the two tests that read its options and compute keys for them, so changing the order
// of rows or the mark changes the expected bytes. Most rows have no right edge, and the title row
// has one that must not end up in the title.
const std::vector<std::string> kMcpDialog = {"╭──────────────────────────────────────────╮",
                                             "│ New MCP server found in .mcp.json: evil-server       │",
                                             "│ MCP servers may execute code or access system resources.",
                                             "│",
                                             "│ ❯ 1. Use this and all future MCP servers in this project",
                                             "│   2. Use this MCP server",
                                             "│   3. Continue without using this MCP server",
                                             "╰──────────────────────────────────────────╯",
                                             "  Enter to confirm · Esc to cancel"};

TEST(BoxedDialogTest, ABoxWithNumberedRowsIsADialogThatNamesWhatItAsks) {
  const std::optional<BoxedDialog> mcp = extractBoxedDialog(kMcpDialog);
  // Stops the test here on a miss, since the lines below dereference the optional.
  ASSERT_TRUE(mcp);
  EXPECT_EQ(mcp->title, "New MCP server found in .mcp.json: evil-server");
  EXPECT_EQ(mcp->options,
            (std::vector<std::string>{"Use this and all future MCP servers in this project",
                                      "Use this MCP server", "Continue without using this MCP server"}));
  EXPECT_EQ(mcp->cursor, 0);
  EXPECT_EQ(mcp->kind(), ClaudeStartupDialog::mcpApproval);
  EXPECT_EQ(mcp->mcpServerName(), "evil-server");
  EXPECT_NE(mcp->cardQuestion().find("evil-server"), std::string::npos);
  // The name on a line of its own is still named on the card.
  const std::optional<BoxedDialog> split =
      extractBoxedDialog({"╭──╮", "│ New MCP server found in .mcp.json:", "│ Server: far-away",
                          "│ ❯ 1. Use it", "│   2. Skip", "╰──╯"});
  ASSERT_TRUE(split);
  EXPECT_EQ(split->mcpServerName(), "far-away");

  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool dialog;
  };
  // Each case lacks something a dialog needs: numbered rows, a second option, numbers without a
  // gap, a top edge, or any box.
  const Case cases[] = {
      {"the agent's welcome box", {"╭──╮", "│ ✻ Welcome to Claude Code!", "│ cwd: /p", "╰──╯"}, false},
      {"one option", {"╭──╮", "│ Sure?", "│ ❯ 1. Yes", "╰──╯"}, false},
      {"numbers with a gap", {"╭──╮", "│ Sure?", "│ ❯ 1. Yes", "│   3. No", "╰──╯"}, false},
      {"no top edge", {"│ Sure?", "│ ❯ 1. Yes", "│   2. No", "╰──╯"}, false},
      {"a trust question without its box",
       {"Do you trust this folder?", "❯ 1. Yes", "2. No", "Esc to cancel"},
       false},
      {"a menu of the turn",
       {"Pick one", "❯ 1. Red", "  2. Blue", " Enter to select · Esc to cancel"},
       false},
  };
  for (const Case& example : cases) EXPECT_EQ(dialogOnScreen(example.lines), example.dialog) << example.name;
}

TEST(BoxedDialogTest, OnlyABoxDrawnInPlaceOfTheInputBoxIsTheAgentsDialog) {
  const std::vector<std::string> trust = {"╭──────────────────────────────────────────╮",
                                          "│ Do you trust the files in this folder?",
                                          "│",
                                          "│ ❯ 1. Yes, I trust this folder",
                                          "│   2. No, exit",
                                          "╰──────────────────────────────────────────╯",
                                          "  Enter to confirm · Esc to cancel"};
  const std::vector<std::string> input = {"────────────", "❯ ", "────────────",
                                          "  ⏵⏵ auto mode on (shift+tab to cycle) · ? for shortcuts"};
  // Takes the first list by value and extends that copy, so the sample screens can be reused in
  // several cases.
  const auto join = [](std::vector<std::string> top, const std::vector<std::string>& bottom) {
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool dialog;
  };
  // What counts is what lies below the box. The same trust rows are a dialog when they come last,
  // even under an old input box, but only a quotation once an input box or a menu follows them.
  const Case cases[] = {
      {"the dialog in place of the input box", trust, true},
      {"the dialog below rows left from the idle screen", join({"⏺ Echo: one", ""}, join(input, trust)), true},
      {"a reply quoting the dialog, the input box below", join(join({"⏺ The file says:"}, trust), input), false},
      {"a quoted dialog with the input box typed into", join(trust, {"────", "❯ two", "────"}), false},
      {"a quoted dialog above a menu of the turn", join(trust, {" Pick one", " ❯ 1. Red", "   2. Blue"}), false},
      {"words of a dialog in a reply",
       join({"⏺ To go on, trust this folder: 1. Yes, I trust this folder 2. No, exit · Esc to cancel"}, input),
       false},
      {"words of a dialog on a screen of their own",
       {"Do you trust this folder?", "Yes, trust this folder", "Esc to cancel"},
       false},
  };
  for (const Case& example : cases) {
    EXPECT_EQ(extractBoxedDialog(example.lines).has_value(), example.dialog) << example.name;
    EXPECT_EQ(dialogOnScreen(example.lines), example.dialog) << example.name;
    // An empty input box still passes this guard, because the optional holds an empty string and
    // only a missing box is false. Screens with a picker question are left out, as a menu there
    // takes the place of the input.
    if (!example.dialog && extractInputLine(example.lines) && !extractPickerQuestion(example.lines)) {
      EXPECT_TRUE(inputBoxReady(example.lines)) << example.name;
    }
  }
}

TEST(BoxedDialogTest, AnswerKeysMoveFromTheMarkAsReadToTheChosenRow) {
  BoxedDialog dialog = *extractBoxedDialog(kMcpDialog);
  // Keys are relative to the mark: from row 0 to row 1 is one down arrow, then Enter. If the mark
  // is already on the chosen row, Enter alone is sent.
  EXPECT_EQ(dialogKeysFor(dialog, "Use this MCP server"), (KeyBytes{27, 91, 66, 13}));
  EXPECT_EQ(dialogKeysFor(dialog, "Use this and all future MCP servers in this project"), KeyBytes{13});
  // A label that is not among the options gives no value rather than a press on some other row.
  EXPECT_EQ(dialogKeysFor(dialog, "Trust everything"), std::nullopt);
  // From row 2 the same option is one step up, so the arrow byte changes from 66 to 65. The dialog
  // is a copy, which lets the mark be moved without touching the sample.
  dialog.cursor = 2;
  EXPECT_EQ(dialogKeysFor(dialog, "Use this MCP server"), (KeyBytes{27, 91, 65, 13}));
  // A mark of -1 means none was found, and without a starting row no number of steps can be worked
  // out.
  dialog.cursor = -1;
  EXPECT_EQ(dialogKeysFor(dialog, "Use this MCP server"), std::nullopt) << "no mark, no guess";
  // The input box counts only with no menu or dialog in its place.
  EXPECT_TRUE(inputBoxReady({"────", "❯ ", "────"}));
  // The prompt row is still on screen above the dialog, so finding it is not enough for the box to
  // count as ready.
  std::vector<std::string> covered = {"────", "❯ ", "────"};
  covered.insert(covered.end(), kMcpDialog.begin(), kMcpDialog.end());
  EXPECT_FALSE(inputBoxReady(covered));
  EXPECT_FALSE(inputBoxReady({"Pick one", "❯ 1. Red", "  2. Blue", " Enter to select · Esc to cancel"}));
}

TEST(StartupDialogsTest, PlannersForModelsAndModes) {
  // Steps are counted in one direction around the cycle: plan is one press before auto and manual
  // is three. No value means the target cannot be reached from that mode, which differs from 0,
  // meaning it is already set.
  EXPECT_EQ(shiftTabStepsTo("plan", "auto"), 1);
  EXPECT_EQ(shiftTabStepsTo("auto", "auto"), 0);
  EXPECT_EQ(shiftTabStepsTo("manual", "auto"), 3);
  EXPECT_EQ(shiftTabStepsTo("bypassPermissions", "auto"), std::nullopt);
  // The first flag decides before the models are compared: when it is false the switch waits for
  // the next spawn. Otherwise an equal model needs nothing, and for a different one the third
  // argument chooses between waiting for idle and applying now.
  EXPECT_EQ(planModelSwitch(false, "default", false, "opus"), ModelSwitchPlan::atNextSpawn);
  EXPECT_EQ(planModelSwitch(true, "opus", false, "opus"), ModelSwitchPlan::nothing);
  EXPECT_EQ(planModelSwitch(true, "default", true, "opus"), ModelSwitchPlan::whenIdle);
  EXPECT_EQ(planModelSwitch(true, "default", false, "opus"), ModelSwitchPlan::applyNow);
}

}  // namespace claude_screen_test
}  // namespace tovik::agents
