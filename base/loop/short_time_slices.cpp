#include "base/loop/short_time_slices.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace base {

namespace {

// The shortest slice the system takes.
constexpr std::uint64_t kSliceNanoseconds = 100'000;

}  // namespace

std::optional<SchedulingAttributes> schedulingAttributesNow() {
  SchedulingAttributes attributes;
  if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) return std::nullopt;
  return attributes;
}

void preferShortTimeSlices() {
  std::optional<SchedulingAttributes> read = schedulingAttributesNow();
  if (!read) return;
  SchedulingAttributes attributes = *read;
  // Only the time-shared policies take a slice; the niceness read is written back unchanged.
  if (attributes.policy != SCHED_OTHER && attributes.policy != SCHED_BATCH) return;
  attributes.size = sizeof attributes;
  attributes.flags = 0;
  attributes.runtime = kSliceNanoseconds;
  (void)::syscall(SYS_sched_setattr, 0, &attributes, 0);
}

}  // namespace base
