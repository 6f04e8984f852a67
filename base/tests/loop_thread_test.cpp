#include "base/loop/loop_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace base {
namespace loop_thread_test {

TEST(LoopThread, RunsPostedWorkOnItsOwnThreadAndDropsWorkPostedOnceStopped) {
  std::thread::id setUpOn;
  LoopThread thread([&] { setUpOn = std::this_thread::get_id(); });
  EXPECT_NE(setUpOn, std::this_thread::get_id());
  std::promise<std::thread::id> ranOn;
  ASSERT_TRUE(thread.mailbox()->post([&] { ranOn.set_value(std::this_thread::get_id()); }));
  EXPECT_EQ(ranOn.get_future().get(), setUpOn);
  bool lastRan = false;
  const std::shared_ptr<LoopMailbox> mailbox = thread.mailbox();
  thread.stop([&] { lastRan = std::this_thread::get_id() == setUpOn; });
  EXPECT_TRUE(lastRan);
  bool late = false;
  EXPECT_FALSE(mailbox->post([&] { late = true; }));
  EXPECT_FALSE(late);
}

TEST(LoopThread, AFailingSetUpIsRethrownOnceItsThreadHasEnded) {
  EXPECT_THROW(LoopThread([] { throw std::runtime_error("no port"); }), std::runtime_error);
}

}  // namespace loop_thread_test
}  // namespace base
