#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/clock.h"

namespace tovik::agents {

enum class TuiSubmitOutcome { submitted, blockedByQuestion, stuck };

// Types one prompt into the agent's input box and makes sure it left. It types and presses Enter
// only while the input box is on screen and no menu or dialog is, since the keys would answer
// the menu or accept the dialog; a screen it cannot read gets no key at all. The prompt goes as
// one bracketed paste whose text can neither end the paste nor act as a key. Time is counted in
// poll steps, not read from a clock, so a test may wait for nothing.
// survives-wait(this): each caller keeps it in its own frame and waits there for the call it made.
class TuiPromptSubmitter {
 public:
  struct Operations {
    std::function<void(const std::string&)> writeText;
    std::function<void()> enter;
    std::function<std::vector<std::string>()> screenLines;
    std::function<base::Future<void>(base::Duration)> wait;
  };
  struct Timing {
    base::Duration poll = std::chrono::milliseconds(40);
    base::Duration settleQuiet = std::chrono::milliseconds(160);
    base::Duration settleLimit = std::chrono::seconds(20);
    base::Duration echoLimit = std::chrono::seconds(30);
    base::Duration blankGrace = std::chrono::milliseconds(400);
    base::Duration menuLimit = std::chrono::seconds(600);
    base::Duration leaveLimit = std::chrono::milliseconds(1200);
    int enterAttempts = 3;
  };

  explicit TuiPromptSubmitter(Operations operations) : ops_(std::move(operations)) {}

  base::Future<TuiSubmitOutcome> send(std::string prompt);
  // 700 ms after the answer keys: whether the menu is gone.
  base::Future<bool> pickerAnswerLanded(std::function<bool()> stillPending);
  // Whether the menu has gone within 2 s (checked every 50 ms).
  base::Future<bool> pickerFieldOpened(std::function<bool()> stillPending);

 private:
  enum class Typeable { yes, blockedByMenu, unreadable };

  bool menuOnScreen_() const;
  base::Future<Typeable> awaitTypeable_();
  base::Future<bool> awaitEcho_();
  base::Future<void> settle_();
  base::Future<bool> leftTheBox_(bool echoed);

  Operations ops_;
  Timing timing_{};
};

}  // namespace tovik::agents
