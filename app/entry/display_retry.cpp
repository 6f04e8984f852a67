/*
 * Repeats the window opening, with a pause between tries, until it succeeds or the patience is
 * spent, keeping the newest refusal heard for the final message.
 */
#include "app/entry/display_retry.h"

#include <thread>

namespace tovik::app {

bool openRetryingTheDisplay(const DisplayTries& tries, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + tries.patience;
  std::optional<std::string> lastRefusal;
  while (true) {
    if (tries.open(error)) return true;
    if (!tries.xDisplay) return false;
    if (tries.refusal)
      if (std::optional<std::string> refusal = tries.refusal()) lastRefusal = std::move(refusal);
    // Checked only after a try, so zero patience still gets one, and the last try may start up to
    // one pause late.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(tries.pause);
  }
  if (lastRefusal) {
    error += " (the X server: " + *lastRefusal + ")";
  } else if (tries.refusal) {
    error += " (the X server took a test client after every failed try)";
  }
  return false;
}

}  // namespace tovik::app
