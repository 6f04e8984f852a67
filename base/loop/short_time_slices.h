#pragma once

#include <cstdint>
#include <optional>

namespace base {

// The calling thread's scheduling attributes, as the system reads them (their first version;
// the system's own header clashes with the C library's).
struct SchedulingAttributes {
  std::uint32_t size = sizeof(SchedulingAttributes);
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  std::uint64_t runtime = 0;
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};

// None where the system cannot read them.
std::optional<SchedulingAttributes> schedulingAttributesNow();

// Asks the system to run the calling thread in short time slices, where it offers them: woken on a
// busy machine, the thread runs soon instead of waiting out another thread's longer slice. Its
// share of the processor and its niceness stay as they are. For threads that answer peers and
// hold the processor briefly each time; does nothing where the system has no such request.
void preferShortTimeSlices();

}  // namespace base
