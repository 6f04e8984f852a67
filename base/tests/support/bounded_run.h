#pragma once

// Runs a piece of test work in a child process under a memory and a CPU-time limit, so that a
// hang or a runaway allocation fails the one case instead of the whole test run. The limits are
// generous ceilings, not speed goals: CPU time does not grow when the machine is busy. (Under the
// address sanitizer there is no memory ceiling.)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace tovik::bounded {

struct RunBounds {
  long memoryMiB = 2048;
  long cpuSeconds = 60;
};

// "ok", or what went wrong: the exception, the signal (a crash, or SIGXCPU/SIGKILL at the CPU
// limit), or the exit code. `work` fails by throwing.
inline std::string runBounded(const std::function<void()>& work, RunBounds bounds = {}) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer maps terabytes of shadow memory up front, so an address-space limit
    // stops the sanitizer itself: under it only the CPU time is bounded.
    const rlim_t memory = rlim_t(bounds.memoryMiB) << 20;
    rlimit as{memory, memory};
    ::setrlimit(RLIMIT_AS, &as);
#endif
    rlimit cpu{rlim_t(bounds.cpuSeconds), rlim_t(bounds.cpuSeconds + 5)};
    ::setrlimit(RLIMIT_CPU, &cpu);
    int code = 0;
    try {
      work();
    } catch (const std::bad_alloc&) {
      code = 3;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "bounded work threw: %s\n", error.what());
      code = 2;
    } catch (...) {
      code = 2;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status)) return "did not exit";
  switch (WEXITSTATUS(status)) {
    case 0: return "ok";
    case 2: return "threw";
    case 3: return "ran out of memory";
    default: return "exit code " + std::to_string(WEXITSTATUS(status));
  }
}

}  // namespace tovik::bounded
