#pragma once

#include <cstdint>

namespace base {

// How many times the calling thread's event loop has slept in `run` and woken again (for a
// deadline, I/O or posted work): an idle program should rarely wake.
std::uint64_t loopWakeCount();

}  // namespace base
