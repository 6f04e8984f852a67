#pragma once

// The studio's window, asked for again while the X server refuses new clients now and then.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tovik::app {

struct DisplayTries {
  // One try at the window: true when it opened, else `error` says the video layer's failure.
  std::function<bool(std::string& error)> open;
  // Whether the display is an X server's, which refuses new clients now and then: a failed try
  // is then tried again. Otherwise the first failure is final.
  bool xDisplay = false;
  // The X server's reason for refusing a new client now, none when it takes one; unset where the
  // server cannot be asked (another machine's).
  std::function<std::optional<std::string>()> refusal;
  std::chrono::milliseconds patience{5000};
  std::chrono::milliseconds pause{100};
};

// Tries until the window opens or the patience runs out. On failure `error` holds the last
// try's failure and, for an X display, what the server said: its last refusal heard during the
// tries (the busy moment may be over when the last one failed), or that it took the test client
// after every failed try, so that the failure was not the server's refusal.
bool openRetryingTheDisplay(const DisplayTries& tries, std::string& error);

}  // namespace tovik::app
