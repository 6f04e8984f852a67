// Menus on the agent's screen, typing a prompt past them, the answer's liveness reading and the raw
// terminal log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/paste_text.h"
#include "agents/coding_agent/prompt_submitter.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace claude_menus_test {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string kSelect = " Enter to select · Esc to cancel";
// The footer goes with the kind of menu: the numbered cases below end in kSelect and the plain
// ones, without numbers, in kConfirm. The plan menu is recognised with neither of them.
const std::string kConfirm = " Enter to confirm · Esc to cancel";

TEST(ScreenPickerTest, NumberedCheckBoxAndPlainMenusAreRead) {
  struct Case {
    const char* name;
    Lines lines;
    std::optional<ScreenPicker> expected;
  };
  // Fills in one unchecked mark for each option when none are given. The comparison covers all
  // fields, so an empty list would differ from what the reader returns for a menu without boxes.
  const auto picker = [](std::string question, std::vector<std::string> options, int cursor,
                         std::vector<bool> checked = {}, bool multi = false) {
    ScreenPicker made{std::move(question), std::move(options), cursor, multi, std::move(checked)};
    if (made.checked.empty()) made.checked.assign(made.options.size(), false);
    return made;
  };
  // The cursor counts from zero. Options have to be numbered without a gap and there must be at
  // least two, and a menu of nothing but free-text and chat rows is no question. A line indented
  // by two blanks describes the option above it. One indented by a single blank ends the upward
  // walk from the footer, so there only "2. Large" would be left, and that is no menu.
  const Case cases[] = {
      {"numbered",
       {"Pick one", "  1. Red", "❯ 2. Blue", "", kSelect},
       picker("Pick one", {"Red", "Blue"}, 1)},
      {"gap in the numbers", {"Pick one", "  1. Red", "❯ 3. Blue", kSelect}, std::nullopt},
      {"a single option", {"Pick one", "❯ 1. Red", kSelect}, std::nullopt},
      {"check boxes",
       {"Targets?", "❯ 1. [x] Alpha", "  2. [ ] Beta", "  3. Submit", kSelect},
       picker("Targets?", {"Alpha", "Beta", "Submit"}, 0, {true, false, false}, true)},
      {"only meta rows", {"Q", "❯ 1. Type something.", "  2. Chat about this", kSelect}, std::nullopt},
      {"described options",
       {"Size?", "❯ 1. Small", "  fits a phone", "  2. Large", kSelect},
       picker("Size?", {"Small", "Large"}, 0)},
      {"one-space line ends the walk",
       {"Size?", "  1. Small", " a note", "❯ 2. Large", kSelect},
       std::nullopt},
      {"chrome as the question",
       {"╭────────╮", "  1. Small", "❯ 2. Large", kSelect},
       picker("", {"Small", "Large"}, 1)},
      {"plain menu",
       {"Apply the change?", "", " ❯ Yes", "   No, keep it", "", kConfirm},
       picker("Apply the change?", {"Yes", "No, keep it"}, 0)},
      {"plain menu marked twice", {"Apply?", " ❯ Yes", " ❯ No", kConfirm}, std::nullopt},
      {"plain menu marked nowhere", {"Apply?", "   Yes", "   No", kConfirm}, std::nullopt},
      {"plan menu",
       {"Would you like to proceed?", "", "❯ 1. Yes", "  2. Yes, manually", "  3. No", "", "footer"},
       picker("Would you like to proceed?", {"Yes", "Yes, manually", "No"}, 0)},
  };
  for (const Case& example : cases)
    EXPECT_EQ(extractPickerQuestion(example.lines), example.expected) << example.name;

  const ScreenPicker form =
      *extractPickerQuestion({"Q", "  1. A", "  2. Type something.", "❯ 3. Chat about this", kSelect});
  // realOptions leaves out the free-text and chat rows, but the cursor still counts them, since
  // the arrow keys move over them as well.
  EXPECT_EQ(form.realOptions(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(form.cursor, 2);
  // The mark is on row 2 and "A" on row 0, so two steps up are needed: 27 91 65 is the escape
  // sequence of the up arrow, sent twice, and 13 is Enter.
  EXPECT_EQ(planMenuKeystrokes(form, "A"), (KeyBytes{27, 91, 65, 27, 91, 65, 13}));
  // The mark is already on this row, so Enter alone is enough. A label that is not in the menu
  // gives no keys at all, rather than an Enter on whatever is marked.
  EXPECT_EQ(planMenuKeystrokes(form, "Chat about this"), KeyBytes{13});
  EXPECT_EQ(planMenuKeystrokes(form, "B"), std::nullopt);
}

// A scripted screen: each wait moves the script's clock, so no real time passes.
struct ScreenScript {
  // Gives the rows shown at a moment of the script's time. The scripts below often look at their
  // own enters as well, so the screen can react to a key.
  std::function<Lines(base::Duration)> at;
  base::Duration now{};
  std::vector<std::string> written;
  // Set by the first write and then left alone, so it tells how long typing was held back.
  std::optional<base::Duration> firstWriteAt;
  int enters = 0;

  // The operations hold a pointer to this script, so the script has to stay where it is for as
  // long as the submitter is in use.
  TuiPromptSubmitter submitter() {
    TuiPromptSubmitter::Operations operations;
    operations.writeText = [this](const std::string& text) {
      if (!firstWriteAt) firstWriteAt = now;
      written.push_back(text);
    };
    operations.enter = [this] { ++enters; };
    operations.screenLines = [this] { return at(now); };
    // The future is ready at once: a wait of ten minutes costs nothing, and now is the sum of all
    // waits asked for.
    operations.wait = [this](base::Duration duration) {
      now += duration;
      return base::makeReadyFuture();
    };
    return TuiPromptSubmitter(std::move(operations));
  }
};

const Lines kMenu = {"Pick one", "❯ 1. Red", "  2. Blue", kSelect};
const Lines kEmptyBox = {"────────", "❯ ", "────────"};
// The input box as two rules with the prompt row between them. A filled box after the paste and an
// empty one after Enter are the normal course of a submission.
const Lines kTypedBox = {"────────", "❯ make it blue", "────────"};

TEST(TuiPromptSubmitterTest, AMenuBlocksTypingUntilItGoesAndAtMostTenMinutes) {
  base::EventLoop loop;
  // The menu stays up for good. The exact 600 s below shows that the submitter gives up at its
  // limit, with nothing written to the screen.
  ScreenScript blocked{[](base::Duration) { return kMenu; }};
  EXPECT_EQ(base::waitFor(blocked.submitter().send("hello")), TuiSubmitOutcome::blockedByQuestion);
  EXPECT_TRUE(blocked.written.empty());
  EXPECT_EQ(blocked.now, 600s);

  // The menu goes after 5 s: typing starts at the next poll, and one Enter sends the prompt.
  ScreenScript later;
  // The filled box is shown until Enter arrives and the empty one after that, which is how the
  // submitter learns that the prompt was taken.
  later.at = [&later](base::Duration now) {
    if (now < 5s) return kMenu;
    return later.enters ? kEmptyBox : kTypedBox;
  };
  EXPECT_EQ(base::waitFor(later.submitter().send("line one\nline two")), TuiSubmitOutcome::submitted);
  // The paste goes out as three writes: start marker, text, end marker. The line break inside the
  // text is part of the paste and does not send the prompt, so a single Enter is enough.
  EXPECT_EQ(later.written, (std::vector<std::string>{"\x1b[200~", "line one\nline two", "\x1b[201~"}));
  EXPECT_EQ(later.firstWriteAt, 5s);
  EXPECT_EQ(later.enters, 1);
}

// Seven rows, with the two options at index 3 and 4. The streamer test further down replaces those
// rows by index, so a new row above them has to be followed there.
const Lines kTrustDialog = {"╭────────╮",
                            "│ Do you trust the files in this folder?",
                            "│",
                            "│ ❯ 1. Yes, I trust this folder",
                            "│   2. No, exit",
                            "╰────────╯",
                            "  Enter to confirm · Esc to cancel"};

TEST(TuiPromptSubmitterTest, NoKeyGoesToAScreenWithoutTheInputBoxOrWithADialog) {
  base::EventLoop loop;
  // A screen it cannot read gets nothing, however long it waits.
  ScreenScript blank{[](base::Duration) { return Lines{"", "   "}; }};
  // No box and no menu ends as stuck, not as blocked: there is no question for the user to answer.
  EXPECT_EQ(base::waitFor(blank.submitter().send("x")), TuiSubmitOutcome::stuck);
  EXPECT_TRUE(blank.written.empty());
  EXPECT_EQ(blank.enters, 0);
  // A dialog in place of the input box (rows of the idle screen left above it) blocks typing as
  // a menu does, for the whole ten minutes.
  ScreenScript dialog{[](base::Duration) {
    // The order of the rows matters: the box is above and the dialog below it, so the box is a
    // leftover and not the place where keys go.
    Lines lines = kEmptyBox;
    lines.insert(lines.end(), kTrustDialog.begin(), kTrustDialog.end());
    return lines;
  }};
  EXPECT_EQ(base::waitFor(dialog.submitter().send("x")), TuiSubmitOutcome::blockedByQuestion);
  EXPECT_TRUE(dialog.written.empty());
  EXPECT_EQ(dialog.now, 600s);
  // A dialog that comes up between the paste and Enter gets no Enter.
  ScreenScript late{[](base::Duration now) { return now < 100ms ? kTypedBox : kTrustDialog; }};
  EXPECT_EQ(base::waitFor(late.submitter().send("make it blue")), TuiSubmitOutcome::blockedByQuestion);
  EXPECT_EQ(late.enters, 0);
  // The box gone after the paste: Enter has nowhere safe to go.
  ScreenScript gone{[](base::Duration now) { return now < 100ms ? kEmptyBox : Lines{"redrawing"}; }};
  EXPECT_EQ(base::waitFor(gone.submitter().send("x")), TuiSubmitOutcome::stuck);
  EXPECT_EQ(gone.enters, 0);
}

TEST(TuiPromptSubmitterTest, AReplyThatQuotesADialogOrItsWordsHoldsNoPrompt) {
  base::EventLoop loop;
  // The reverse of the dialog test above: the dialog's rows come first, as part of a reply, and
  // the real input box is below them. The second reply has the dialog's words in a single line of
  // prose.
  Lines quoted = {"⏺ The file holds:"};
  quoted.insert(quoted.end(), kTrustDialog.begin(), kTrustDialog.end());
  const Lines replies[] = {quoted, {"⏺ Now trust this folder: 1. Yes, I trust this folder · press esc to cancel"}};
  for (const Lines& reply : replies) {
    ScreenScript below{[&](base::Duration) {
      Lines lines = reply;
      const Lines& box = below.enters ? kEmptyBox : kTypedBox;
      lines.insert(lines.end(), box.begin(), box.end());
      return lines;
    }};
    EXPECT_EQ(base::waitFor(below.submitter().send("make it blue")), TuiSubmitOutcome::submitted) << reply[0];
    // Zero seconds means that the quoted dialog did not hold the typing back even for one poll.
    EXPECT_EQ(below.firstWriteAt, 0s) << reply[0];
    EXPECT_EQ(below.enters, 1) << reply[0];
  }
}

TEST(TuiPromptSubmitterTest, StuckInputAndWorkAfterEnterEndAsTheirOutcomes) {
  base::EventLoop loop;
  // Work starting after Enter counts even while the box still shows the text.
  ScreenScript working{[&](base::Duration) {
    // The working line stands above the prompt row, which still holds the text. Waiting for an
    // empty box alone would press Enter again while the agent is already at work.
    return working.enters ? Lines{"✻ Thinking… (1s · esc to interrupt)", kTypedBox[1]} : kTypedBox;
  }};
  EXPECT_EQ(base::waitFor(working.submitter().send("make it blue")), TuiSubmitOutcome::submitted);
  // Three Enters that leave the text in the box.
  ScreenScript stuck{[](base::Duration) { return kTypedBox; }};
  EXPECT_EQ(base::waitFor(stuck.submitter().send("make it blue")), TuiSubmitOutcome::stuck);
  // The number of Enters is limited: after the third one without effect the submitter reports
  // stuck.
  EXPECT_EQ(stuck.enters, 3);
  // A menu that comes up right after Enter: the agent took the prompt and asks about it.
  ScreenScript answered{[&](base::Duration) { return answered.enters ? kMenu : kTypedBox; }};
  // The same menu means different things on either side of Enter: after it the prompt counts as
  // submitted, before it, as in the next case, as blocked.
  EXPECT_EQ(base::waitFor(answered.submitter().send("make it blue")), TuiSubmitOutcome::submitted);
  EXPECT_EQ(answered.enters, 1);
  // A menu that comes up before Enter.
  ScreenScript asked{[&](base::Duration now) { return now < 200ms ? kEmptyBox : kMenu; }};
  EXPECT_EQ(base::waitFor(asked.submitter().send("x")), TuiSubmitOutcome::blockedByQuestion);
  EXPECT_EQ(asked.enters, 0);
}

TEST(TuiPromptSubmitterTest, ThePasteHoldsTheTextWithNoKeyOfItsOwn) {
  base::EventLoop loop;
  ScreenScript script;
  script.at = [&script](base::Duration) { return script.enters ? kEmptyBox : kTypedBox; };
  // The text has its own end-of-paste marker, a back-tab sequence, both kinds of carriage return,
  // a tab and a Ctrl-C. Sent raw, the marker would end the paste early and the rest would reach
  // the terminal as keys.
  EXPECT_EQ(base::waitFor(script.submitter().send("a\x1b[201~\x1b[Z\rb\r\nc\td\x03")),
            TuiSubmitOutcome::submitted);
  // Asserted before the indexing below: the two markers stay writes of their own, and only the
  // middle one is changed text.
  ASSERT_EQ(script.written.size(), 3u);
  EXPECT_EQ(script.written[0], "\x1b[200~");
  EXPECT_EQ(script.written[1], "a␛[201~␛[Z\nb\nc\td␃");
  EXPECT_EQ(script.written[2], "\x1b[201~");
}

TEST(PasteTextTest, ControlCharactersShowAsTextAndLineEndsAsNewLines) {
  struct Case {
    const char* given;
    const char* safe;
  };
  // ASCII controls become their visible symbols, while C1 controls and invalid bytes become
  // U+FFFD, the bytes EF BF BD. The literals are split after \x9b and \xbd because a hex escape
  // takes every hex digit that follows and would swallow the 201.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"\x1b[201~", "␛[201~"},
      {"one\r\ntwo\rthree\nfour", "one\ntwo\nthree\nfour"},
      {"tab\tkept", "tab\tkept"},
      {"bell\x07 and del\x7f", "bell␇ and del␡"},
      // A C1 control (CSI as U+009B) and a stray byte that would be one.
      {"c1 \xc2\x9b"
       "201~ raw \x9b",
       "c1 \xef\xbf\xbd"
       "201~ raw \xef\xbf\xbd"},
      {"ünïcødé ✓", "ünïcødé ✓"},
  };
  for (const Case& example : cases) EXPECT_EQ(pasteSafeText(example.given), example.safe) << example.given;
  // The end marker inside the text is turned into plain characters, so the one real marker is the
  // last thing in the paste.
  EXPECT_EQ(bracketedPaste("x\x1b[201~y"), "\x1b[200~x␛[201~y\x1b[201~");
}

TEST(TuiPromptSubmitterTest, TheAnswerGatesWatchTheMenu) {
  base::EventLoop loop;
  ScreenScript script{[](base::Duration) { return Lines{}; }};
  TuiPromptSubmitter submitter = script.submitter();
  // The predicate stays true, so the wait runs out after 700 ms with false.
  EXPECT_FALSE(base::waitFor(submitter.pickerAnswerLanded([] { return true; })));
  EXPECT_EQ(script.now, 700ms);
  script.now = {};
  // Here the predicate turns false at 300 ms, and that change is what the wait reports as success.
  // If it does not come, the answer is false after 2 s.
  EXPECT_TRUE(base::waitFor(submitter.pickerFieldOpened([&] { return script.now < 300ms; })));
  EXPECT_EQ(script.now, 300ms);
  script.now = {};
  EXPECT_FALSE(base::waitFor(submitter.pickerFieldOpened([] { return true; })));
  EXPECT_EQ(script.now, 2s);
}

TEST(ClaudeTuiTextStreamerTest, AnAnswerThatShrinksForAMomentSaysNothingAndMenusMovePublishAtOnce) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  std::vector<std::string> answers;
  std::vector<int> cursors;
  ClaudeTuiTextStreamer watcher;
  const base::StreamSubscription events = watcher.events().listen([&](const ClaudeTuiEvent& event) {
    if (const auto* answer = std::get_if<ClaudeAnswerEvent>(&event)) answers.push_back(answer->text);
    if (const auto* question = std::get_if<ClaudeQuestionPendingEvent>(&event)) cursors.push_back(question->picker.cursor);
  });
  watcher.resize(10, 60);
  // Clears the screen and puts the cursor at the top before the text, so each call is a full
  // redraw and not an addition to the rows already there.
  const auto show = [&](const std::string& text) { watcher.feed("\x1b[2J\x1b[H" + text); };
  show("⏺ The title   is blue");
  // A half-drawn screen: the answer is cut to its first words for 50 ms and then whole again.
  // Exactly one event may come out of it, with the run of blanks squeezed to one.
  show("⏺ The title");
  clock.advance(50ms);
  show("⏺ The title is blue");
  clock.advance(200ms);
  EXPECT_EQ(answers, (std::vector<std::string>{"The title is blue"}));
  // This answer is shorter as well, but it is a new text and not the beginning of the old one, and
  // it has to come out within 100 ms.
  show("⏺ Done");
  clock.advance(100ms);
  EXPECT_EQ(answers.back(), "Done");

  // A redrawn menu is published once, 150 ms after it first stood still; a moved mark at once.
  const std::string menu = "Pick one\r\n  1. Red\r\n  2. Blue\r\n Enter to select · Esc to cancel";
  show(menu);
  clock.advance(100ms);
  show(menu);
  // 140 ms after the menu first appeared, still short of the 150. The redraw at 100 ms does not
  // start the wait again, so 20 ms more are enough. No row is marked in this menu, and it is
  // reported with the cursor at 0.
  clock.advance(40ms);
  EXPECT_TRUE(cursors.empty());
  clock.advance(20ms);
  EXPECT_EQ(cursors, std::vector<int>{0});
  // The clock is not moved after this redraw, so the second event must have been sent during the
  // feed itself.
  show("Pick one\r\n  1. Red\r\n❯ 2. Blue\r\n Enter to select · Esc to cancel");
  EXPECT_EQ(cursors, (std::vector<int>{0, 1}));
}

TEST(ClaudeTuiTextStreamerTest, TheReviewScreenAsksOncePerAppearance) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  int submits = 0;
  ClaudeTuiTextStreamer watcher;
  const base::StreamSubscription events = watcher.events().listen(
      [&](const ClaudeTuiEvent& event) { submits += std::holds_alternative<ClaudeSubmitPromptEvent>(event) ? 1 : 0; });
  watcher.resize(10, 60);
  const std::string review =
      "\x1b[2J\x1b[HReview your answers\r\n\r\nReady to submit your answers?\r\n❯ 1. Submit";
  // The same screen arrives five times and counts as one appearance. The clock stands still in the
  // whole test, so the event does not wait for the screen to settle.
  for (int chunk = 0; chunk < 5; ++chunk) watcher.feed(review);
  EXPECT_EQ(submits, 1);
  // Another screen in between ends the appearance, so the review screen that follows asks for a
  // second submit.
  watcher.feed("\x1b[2J\x1b[H❯ ");
  watcher.feed(review);
  EXPECT_EQ(submits, 2);
}

TEST(ClaudeTuiTextStreamerTest, ADialogIsReportedOnceStillThenAtEachMoveAndMenusUnderItAreNot) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  std::vector<int> cursors;
  int gone = 0;
  int pickers = 0;
  ClaudeTuiTextStreamer watcher;
  const base::StreamSubscription events = watcher.events().listen([&](const ClaudeTuiEvent& event) {
    if (const auto* dialog = std::get_if<ClaudeDialogEvent>(&event)) cursors.push_back(dialog->dialog.cursor);
    gone += std::holds_alternative<ClaudeDialogGoneEvent>(event) ? 1 : 0;
    pickers += std::holds_alternative<ClaudeQuestionPendingEvent>(event) ? 1 : 0;
  });
  watcher.resize(12, 80);
  const auto show = [&](const Lines& lines) {
    std::string text = "\x1b[2J\x1b[H";
    for (const std::string& line : lines) text += line + "\r\n";
    watcher.feed(text);
  };
  show(kTrustDialog);
  clock.advance(100ms);
  show(kTrustDialog);
  // As with menus, 140 ms are too early and 160 ms are enough, counted from the first drawing and
  // not from the redraw.
  clock.advance(40ms);
  EXPECT_TRUE(cursors.empty());
  clock.advance(20ms);
  EXPECT_EQ(cursors, std::vector<int>{0});
  Lines moved = kTrustDialog;
  // The mark moves from the first option to the second while all other rows stay the same, and the
  // new cursor is expected without moving the clock.
  moved[3] = "│   1. Yes, I trust this folder";
  moved[4] = "│ ❯ 2. No, exit";
  show(moved);
  EXPECT_EQ(cursors, (std::vector<int>{0, 1}));
  // Twice the time a menu needs to be published, so a menu wrongly read from the dialog's numbered
  // rows would have been reported by now.
  clock.advance(300ms);
  EXPECT_EQ(pickers, 0) << "the dialog's rows were taken for a menu of the turn";
  // The input box without the dialog is enough to report it gone, at once and a single time.
  show(kEmptyBox);
  EXPECT_EQ(gone, 1);
}

TEST(RawPtyLogTest, TheChunkIsLoggedAsPlainSqueezedTextCutTo400Characters) {
  // Escape sequences vanish without a trace, and each run of blanks, tabs and line ends becomes
  // one blank. A chunk of nothing but those gives an empty text.
  EXPECT_EQ(rawPtyLogText("\x1b[2J\x1b[H\x1b[1mHello\x1b[0m\r\n\r\n   world\t!"), "Hello world !");
  EXPECT_EQ(rawPtyLogText("\x1b[2K\r  \r\n"), "");
  // C3 is the first byte of a two-byte character whose second byte is not in the chunk; it is
  // logged as U+FFFD, so the log stays valid UTF-8.
  EXPECT_EQ(rawPtyLogText("caf\xC3"), "caf\xEF\xBF\xBD");
  std::string many;
  for (int i = 0; i < 500; ++i) many += "é";
  const std::string cut = rawPtyLogText(many);
  // The cut counts characters and not bytes: "é" takes two bytes, so 400 of the 500 are 800 bytes,
  // and none is cut in half.
  EXPECT_EQ(cut.size(), 800u);
}

}  // namespace claude_menus_test
}  // namespace tovik::agents
