/*
 * Checks that a raised interrupt runs the handler through the event loop, and that the signal
 * object can be destroyed after its loop.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "base/loop/event_loop.h"
#include "editor/plugin/studio_exit_signal.h"

namespace tovik::editor {
namespace studio_exit_signal_test {

TEST(StudioExitSignal, AnInterruptReachesTheLoopAsACall) {
  base::EventLoop loop;
  int calls = 0;
  StudioExitSignal signal(loop, [&] {
    ++calls;
    loop.stop();
  });
  // Raised before the loop runs; the handler's stop is what ends run.
  std::raise(SIGINT);
  loop.run();
  EXPECT_EQ(calls, 1);
}

TEST(StudioExitSignal, AHandlerThatOutlivesItsLoopLetsGoWithIt) {
  int calls = 0;
  std::unique_ptr<StudioExitSignal> signal;
  {
    base::EventLoop loop;
    signal = std::make_unique<StudioExitSignal>(loop, [&] { ++calls; });
  }
  signal.reset();
  EXPECT_EQ(calls, 0);
}

}  // namespace studio_exit_signal_test
}  // namespace tovik::editor
