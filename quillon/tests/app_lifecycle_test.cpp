// A second program in the process has a lifecycle of its own: states and observers of one
// record never reach the other's.
#include "quillon/services/app_lifecycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace app_lifecycle_test {

// Keeps the states in order of arrival, so a test can check how many came as well as which.
struct Recorder : AppLifecycleObserver {
  std::vector<AppLifecycleState> seen;
  void didChangeAppLifecycleState(AppLifecycleState state) override { seen.push_back(state); }
};

TEST(AppLifecycle, ARecordInPlaceKeepsItsStatesAndObserversApart) {
  Recorder process;
  AppLifecycle::addObserver(&process);
  // Remembered, not assumed empty, because the process record may already hold a state.
  const std::optional<AppLifecycleState> processState = AppLifecycle::state();

  Recorder second;
  {
    AppLifecycleRecord record;
    // The exchange returns the record that was in place. It must be put back before `record` goes
    // out of scope, or the process would be left pointing at a dead local.
    AppLifecycleRecord* before = exchangeAppLifecycleRecord(&record);
    EXPECT_EQ(AppLifecycle::state(), std::nullopt);
    AppLifecycle::addObserver(&second);
    AppLifecycle::handleAppLifecycleState(AppLifecycleState::paused);
    EXPECT_EQ(AppLifecycle::state(), AppLifecycleState::paused);
    exchangeAppLifecycleRecord(before);

    EXPECT_EQ(AppLifecycle::state(), processState);
    EXPECT_TRUE(process.seen.empty());
    EXPECT_EQ(second.seen, std::vector{AppLifecycleState::paused});

    // Removed while the process's own record is in place, it still leaves its record.
    AppLifecycle::removeObserver(&second);
    // Puts the record back to look inside it: the observer count must be 0, and a further state
    // must leave `second` with the one it saw before.
    exchangeAppLifecycleRecord(&record);
    EXPECT_EQ(AppLifecycle::observerCount(), 0u);
    AppLifecycle::handleAppLifecycleState(AppLifecycleState::resumed);
    exchangeAppLifecycleRecord(before);
    EXPECT_EQ(second.seen.size(), 1u);
  }
  // The process record outlives this test while the observer is a local, so it has to be removed
  // here.
  AppLifecycle::removeObserver(&process);
}

TEST(AppLifecycle, ReadsTheStatesTheGuestHostSends) {
  // A message needs both the prefix and a known name: the prefix alone, an unknown name and a bare
  // `paused` all give no state.
  const struct {
    const char* message;
    std::optional<AppLifecycleState> state;
  } cases[] = {
      {"AppLifecycleState.resumed", AppLifecycleState::resumed},
      {"AppLifecycleState.inactive", AppLifecycleState::inactive},
      {"AppLifecycleState.hidden", AppLifecycleState::hidden},
      {"AppLifecycleState.paused", AppLifecycleState::paused},
      {"AppLifecycleState.detached", AppLifecycleState::detached},
      {"AppLifecycleState.", std::nullopt},
      {"AppLifecycleState.asleep", std::nullopt},
      {"paused", std::nullopt},
  };
  for (const auto& each : cases)
    EXPECT_EQ(AppLifecycle::stateFromMessage(each.message), each.state) << each.message;
}

}  // namespace app_lifecycle_test
}  // namespace quillon
