#include <gtest/gtest.h>

#include <vector>

#include "base/loop/task_queue.h"

namespace base {
namespace {

TEST(TaskQueueTest, KeepsOrderAcrossWrapAroundAndGrowth) {
  TaskQueue queue;
  std::vector<int> ran;
  int next = 0;
  int expected = 0;
  // Interleaved pushes and pops move the head around the ring before each growth.
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 50 * (round + 1); ++i) {
      queue.push([&ran, value = next++] { ran.push_back(value); });
    }
    for (int i = 0; i < 30 * (round + 1); ++i) queue.pop()();
  }
  while (!queue.empty()) queue.pop()();
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(next));
  for (int value : ran) EXPECT_EQ(value, expected++);
}

TEST(TaskQueueTest, MovedFromQueueIsEmptyAndUsable) {
  TaskQueue queue;
  int count = 0;
  queue.push([&] { ++count; });
  TaskQueue taken = std::move(queue);
  EXPECT_TRUE(queue.empty());
  queue.push([&] { count += 10; });
  queue.pop()();
  taken.pop()();
  EXPECT_EQ(count, 11);
}

}  // namespace
}  // namespace base
