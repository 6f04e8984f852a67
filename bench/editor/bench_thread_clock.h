#pragma once

#include <ctime>

// The calling thread's processor time in milliseconds: on a shared machine the wall time of a
// step also holds the time other processes ran.
inline double benchThreadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
