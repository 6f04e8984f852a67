#include "base/loop/short_time_slices.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace base {
namespace short_time_slices_test {

SchedulingAttributes attributesNow() {
  std::optional<SchedulingAttributes> attributes = schedulingAttributesNow();
  EXPECT_TRUE(attributes.has_value());
  return attributes.value_or(SchedulingAttributes{});
}

// A thread made nicer first keeps its niceness: asking for short slices never raises its priority.
TEST(ShortTimeSlices, TheThreadKeepsItsPolicyAndNicenessAndGetsAShortSliceWhereOffered) {
  std::thread([] {
    ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 7), 0);
    const SchedulingAttributes before = attributesNow();
    preferShortTimeSlices();
    const SchedulingAttributes after = attributesNow();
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
