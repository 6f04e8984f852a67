// A start on a busy X server: the window is asked for again while the server refuses, and a
// start that gives up always says what the server said, even when its busy moment has passed by
// the last try.
#include "app/entry/display_retry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tovik::app {
namespace {

using namespace std::chrono_literals;

constexpr char kVideoLayer[] = "x11 not available";

// A display whose window never opens, and whose server answers the test client in turn.
struct Display {
  std::vector<std::optional<std::string>> answers;
  size_t asked = 0;
  int tries = 0;
  DisplayTries trying(std::chrono::milliseconds patience) {
    DisplayTries made;
    made.open = [this](std::string& error) {
      ++tries;
      error = kVideoLayer;
      return false;
    };
    made.refusal = [this]() -> std::optional<std::string> {
      const std::optional<std::string> answer = answers[std::min(asked, answers.size() - 1)];
      ++asked;
      return answer;
    };
    made.xDisplay = true;
    made.patience = patience;
    made.pause = 1ms;
    return made;
  }
};

TEST(DisplayRetry, AStartThatGivesUpSaysTheServersLastRefusalOrThatItHadNone) {
  const std::string full = "Maximum number of clients reached";
  const struct {
    const char* name;
    std::vector<std::optional<std::string>> answers;
    std::string said;
  } cases[] = {
      {"refused to the end", {full}, " (the X server: " + full + ")"},
      {"refused, then taking clients again by the last try", {full, full, std::nullopt}, " (the X server: " + full + ")"},
      {"a later refusal of another kind", {full, std::string("Authorization required"), std::nullopt},
       " (the X server: Authorization required)"},
      {"never refused", {std::nullopt}, " (the X server took a test client after every failed try)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Display display{c.answers};
    std::string error;
    EXPECT_FALSE(openRetryingTheDisplay(display.trying(30ms), error));
    EXPECT_EQ(error, kVideoLayer + c.said);
    EXPECT_GE(display.tries, 2) << "the window was not asked for again";
  }
}

TEST(DisplayRetry, AWindowThatOpensOnALaterTryStartsAndOnlyAnXDisplayIsTriedAgain) {
  int tries = 0;
  DisplayTries busy;
  busy.open = [&tries](std::string& error) {
    error = kVideoLayer;
    return ++tries == 3;
  };
  busy.xDisplay = true;
  busy.refusal = [] { return std::optional<std::string>("Maximum number of clients reached"); };
  busy.pause = 1ms;
  std::string error;
  EXPECT_TRUE(openRetryingTheDisplay(busy, error));
  EXPECT_EQ(tries, 3);

  tries = 0;
  DisplayTries wayland = busy;
  wayland.xDisplay = false;
  error.clear();
  EXPECT_FALSE(openRetryingTheDisplay(wayland, error));
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(error, kVideoLayer);
}

}  // namespace
}  // namespace tovik::app
