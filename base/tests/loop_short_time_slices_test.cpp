#include "base/loop/short_time_slices.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace base {
namespace short_time_slices_test {

// The calling thread's scheduling attributes as the system gives them (their first version).
struct ReadAttributes {
  std::uint32_t size = sizeof(ReadAttributes);
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  std::uint64_t runtime = 0;
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};

ReadAttributes attributesNow() {
  ReadAttributes attributes;
  EXPECT_EQ(::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0), 0);
  return attributes;
}

// A thread made nicer first keeps its niceness: asking for short slices never raises its priority.
TEST(ShortTimeSlices, TheThreadKeepsItsPolicyAndNicenessAndGetsAShortSliceWhereOffered) {
  std::thread([] {
    ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 7), 0);
    const ReadAttributes before = attributesNow();
    preferShortTimeSlices();
    const ReadAttributes after = attributesNow();
    EXPECT_EQ(after.policy, before.policy);
    EXPECT_EQ(after.nice, 7);
    // Systems without slices of a thread's own choosing read none back.
    if (after.runtime != 0) {
      EXPECT_EQ(after.runtime, 100'000u);
    }
  }).join();
}

}  // namespace short_time_slices_test
}  // namespace base
