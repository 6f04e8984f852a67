#pragma once

namespace base {

// Asks the system to run the calling thread in short time slices, where it offers them: woken on a
// busy machine, the thread runs soon instead of waiting out another thread's longer slice. Its
// share of the processor and its niceness stay as they are. For threads that answer peers and
// hold the processor briefly each time; does nothing where the system has no such request.
void preferShortTimeSlices();

}  // namespace base
