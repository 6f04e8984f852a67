/*
 * Drives a terminal agent's input box by reading the screen between steps. send waits until the
 * box can be typed into, pastes the prompt, waits for its echo and for the box to stop changing,
 * then presses Enter and watches for the prompt to leave, repeating the last two steps while
 * attempts remain. The echo result is carried to that final check, where it decides whether a
 * vanished box counts as success.
 */
#include "agents/coding_agent/prompt_submitter.h"

#include <algorithm>
#include <optional>

#include "agents/coding_agent/paste_text.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"

namespace tovik::agents {
namespace {

bool asksSomething(const std::vector<std::string>& lines) {
  return extractPickerQuestion(lines).has_value() || dialogOnScreen(lines);
}

}  // namespace

bool TuiPromptSubmitter::menuOnScreen_() const { return asksSomething(ops_.screenLines()); }

base::Future<TuiSubmitOutcome> TuiPromptSubmitter::send(std::string prompt) {
  base::Future<Typeable> typeable = awaitTypeable_();
  switch (co_await typeable) {
    case Typeable::yes:
      break;
    case Typeable::blockedByMenu:
      co_return TuiSubmitOutcome::blockedByQuestion;
    case Typeable::unreadable:
      co_return TuiSubmitOutcome::stuck;
  }
  // One bracketed paste, so the prompt's line breaks do not submit it early.
  ops_.writeText("\x1b[200~");
  ops_.writeText(pasteSafeText(prompt));
  ops_.writeText("\x1b[201~");
  base::Future<bool> echo = awaitEcho_();
  // A missing echo does not end the send; it only changes what leftTheBox_ accepts as proof.
  const bool echoed = co_await echo;
  base::Future<void> settled = settle_();
  co_await settled;
  for (int attempt = 0; attempt < timing_.enterAttempts; ++attempt) {
    // The screen is read afresh for each attempt, since a question may have come up after the
    // previous Enter.
    const std::vector<std::string> lines = ops_.screenLines();
    if (asksSomething(lines)) co_return TuiSubmitOutcome::blockedByQuestion;
    // Enter goes only to the input box: on a screen that shows none it could accept anything.
    if (!extractInputLine(lines)) co_return TuiSubmitOutcome::stuck;
    ops_.enter();
    base::Future<bool> left = leftTheBox_(echoed);
    if (co_await left) co_return TuiSubmitOutcome::submitted;
  }
  co_return TuiSubmitOutcome::stuck;
}

base::Future<TuiPromptSubmitter::Typeable> TuiPromptSubmitter::awaitTypeable_() {
  // A menu or dialog may wait long for the person; a screen that shows neither it nor the input
  // box is given as long as an echo, then nothing is typed into it.
  base::Duration unreadable{};
  for (base::Duration elapsed{}; elapsed < timing_.menuLimit; elapsed += timing_.poll) {
    const std::vector<std::string> lines = ops_.screenLines();
    if (asksSomething(lines)) {
      // A question restarts the unreadable count, so only menuLimit bounds the wait for the
      // person's answer.
      unreadable = {};
    } else if (extractInputLine(lines)) {
      co_return Typeable::yes;
    } else if (unreadable >= timing_.echoLimit) {
      co_return Typeable::unreadable;
    } else {
      unreadable += timing_.poll;
    }
    base::Future<void> waited = ops_.wait(timing_.poll);
    co_await waited;
  }
  co_return menuOnScreen_() ? Typeable::blockedByMenu : Typeable::unreadable;
}

base::Future<bool> TuiPromptSubmitter::awaitEcho_() {
  bool sawBox = false;
  for (base::Duration elapsed{}; elapsed < timing_.echoLimit; elapsed += timing_.poll) {
    const std::optional<std::string> input = extractInputLine(ops_.screenLines());
    if (input && !input->empty()) co_return true;
    if (input) sawBox = true;
    // Until a box has been seen, the wait ends at blankGrace: with 40 ms polls, the eleventh look,
    // at 400 ms, gives up. Once one was seen, its disappearance no longer cuts the wait short.
    if (!input && !sawBox && elapsed >= timing_.blankGrace) co_return false;
    base::Future<void> waited = ops_.wait(timing_.poll);
    co_await waited;
  }
  co_return false;
}

base::Future<void> TuiPromptSubmitter::settle_() {
  std::string last = extractInputLine(ops_.screenLines()).value_or("");
  base::Duration quiet{};
  for (base::Duration elapsed{}; quiet < timing_.settleQuiet && elapsed < timing_.settleLimit;
       elapsed += timing_.poll) {
    base::Future<void> waited = ops_.wait(timing_.poll);
    co_await waited;
    std::string now = extractInputLine(ops_.screenLines()).value_or("");
    // Four unchanged readings in a row make the 160 ms of quiet. Any change starts the count over,
    // and settleLimit ends the wait for a box that never rests. A missing box reads as empty text.
    quiet = now == last ? quiet + timing_.poll : base::Duration{};
    last = std::move(now);
  }
}

base::Future<bool> TuiPromptSubmitter::leftTheBox_(bool echoed) {
  for (base::Duration elapsed{}; elapsed < timing_.leaveLimit; elapsed += timing_.poll) {
    base::Future<void> waited = ops_.wait(timing_.poll);
    co_await waited;
    const std::vector<std::string> lines = ops_.screenLines();
    // A menu that comes up after Enter is the agent asking about the prompt it took.
    if (screenIsWorking(lines) || extractPickerQuestion(lines)) co_return true;
    const std::optional<std::string> input = extractInputLine(lines);
    // After an echo, the box must be present and empty; a missing one proves nothing. Without an
    // echo, a missing box is accepted too.
    if (echoed ? input && input->empty() : !input || input->empty()) co_return true;
  }
  co_return false;
}

base::Future<bool> TuiPromptSubmitter::pickerAnswerLanded(std::function<bool()> stillPending) {
  base::Future<void> waited = ops_.wait(std::chrono::milliseconds(700));
  co_await waited;
  co_return !stillPending();
}

base::Future<bool> TuiPromptSubmitter::pickerFieldOpened(std::function<bool()> stillPending) {
  const auto step = std::chrono::milliseconds(50);
  for (base::Duration elapsed{}; elapsed < std::chrono::seconds(2); elapsed += step) {
    if (!stillPending()) co_return true;
    base::Future<void> waited = ops_.wait(step);
    co_await waited;
  }
  // One more look after the last wait, so a menu that closes during the final 50 ms still counts.
  co_return !stillPending();
}

}  // namespace tovik::agents
