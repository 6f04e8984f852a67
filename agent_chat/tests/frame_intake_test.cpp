#include "agent_chat/blocks/frame_intake.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tovik::agent_chat {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A frame takes as much of a reply as the last one could have laid out within the budget: less
// after a slow frame, down to a floor that still shows the reply to its end, and more after a
// fast one, at most twice as much and never past the most a frame takes.
TEST(FrameIntakeTest, AFrameTakesWhatTheLastOnesCostLeftRoomFor) {
  const struct {
    const char* name;
    std::size_t taken;
    microseconds cost;
    std::size_t next;
  } steps[] = {
      {"a frame four times over the budget", 8192, milliseconds(32), 2048},
      {"half the budget: twice as much", 2048, milliseconds(4), 4096},
      {"a tenth of the budget: still only twice", 4096, microseconds(800), 8192},
      {"never past the most", 8192, milliseconds(1), FrameIntake::kMostBytes},
      {"a frame of a second", 8192, milliseconds(1000), FrameIntake::kFewestBytes},
      {"what took nothing tells nothing", 0, milliseconds(1000), FrameIntake::kFewestBytes},
      {"a frame that cost no time", 1024, microseconds(0), 2048},
  };
  FrameIntake intake;
  EXPECT_EQ(intake.bytes(), FrameIntake::kMostBytes) << "the first frame";
  for (const auto& step : steps) {
    intake.frameCost(step.taken, step.cost);
    EXPECT_EQ(intake.bytes(), step.next) << step.name;
  }
}

}  // namespace
}  // namespace tovik::agent_chat
