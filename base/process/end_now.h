#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace base {

// How many times longer the address sanitizer's build takes to end a process: its bounds on an
// end grow by this much, so that the end runs its destructors and the leak check sees them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kEndSlowdown = 15;
#else
inline constexpr int kEndSlowdown = 1;
#endif

// Ends the process now, with its output flushed, running no destructors and no exit handlers.
// Under the address sanitizer the leak check of a normal exit runs first: what the live objects
// hold is reachable and passes, memory nothing points to any more is reported.
[[noreturn]] inline void endProcessNow(int code) {
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace base
