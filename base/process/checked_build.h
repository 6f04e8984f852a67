#pragma once

namespace base {

// How many times longer the address and undefined-behaviour checks make a long piece of work (a
// whole document's walk): a bound that stands only against a process that stopped answering grows
// by this much under them, as the end-to-end harness's waits do.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kCheckedBuildSlowdown = 4;
#else
inline constexpr int kCheckedBuildSlowdown = 1;
#endif

}  // namespace base
