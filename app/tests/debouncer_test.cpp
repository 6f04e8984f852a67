#include "app/debounce/debouncer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/loop/fake_clock.h"

using namespace std::chrono_literals;

namespace tovik::app {
namespace {

class DebouncerTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  Debouncer debouncer{200ms};
  std::vector<std::string> ran;
};

TEST_F(DebouncerTest, OnlyTheLastOfThreeRunsFiresOnceOneDelayAfterIt) {
  debouncer.run([&] { ran.push_back("first"); });
  clock.advance(100ms);
  debouncer.run([&] { ran.push_back("second"); });
  clock.advance(100ms);
  debouncer.run([&] { ran.push_back("third"); });
  EXPECT_TRUE(debouncer.isActive());
  clock.advance(199ms);
  EXPECT_TRUE(ran.empty());
  clock.advance(1ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"third"}));
  EXPECT_FALSE(debouncer.isActive());
  clock.advance(1s);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DebouncerTest, DurationOverridesTheDefaultForThatCallOnly) {
  debouncer.run([&] { ran.push_back("quick"); }, 50ms);
  clock.advance(50ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"quick"}));
  debouncer.run([&] { ran.push_back("default"); });
  clock.advance(199ms);
  EXPECT_EQ(ran.size(), 1u);
  clock.advance(1ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"quick", "default"}));
}

TEST_F(DebouncerTest, CancelStopsThePendingActionAndDoesNothingWhenIdle) {
  debouncer.cancel();
  EXPECT_FALSE(debouncer.isActive());
  debouncer.run([&] { ran.push_back("cancelled"); });
  debouncer.cancel();
  EXPECT_FALSE(debouncer.isActive());
  clock.advance(1s);
  EXPECT_TRUE(ran.empty());
}

TEST_F(DebouncerTest, ActionNeverRunsInsideRunEvenWithZeroDelay) {
  debouncer.run([&] { ran.push_back("ran"); }, 0ms);
  EXPECT_TRUE(ran.empty());
  loop.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"ran"}));
}

TEST_F(DebouncerTest, ThrowingActionLeavesTheDebouncerUsable) {
  int errors = 0;
  loop.setUncaughtErrorHandler([&](std::exception_ptr) { ++errors; });
  debouncer.run([] { throw std::runtime_error("boom"); });
  clock.advance(200ms);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(debouncer.isActive());
  debouncer.run([&] { ran.push_back("again"); });
  clock.advance(200ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

TEST_F(DebouncerTest, DestroyedDebouncerNeverRunsItsAction) {
  {
    Debouncer shortLived(100ms);
    shortLived.run([&] { ran.push_back("late"); });
  }
  clock.advance(1s);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace tovik::app
