/*
 * Runs one program to its end as a coroutine: it starts the child, gathers both outputs, feeds the
 * input, then waits for the exit and for both streams to close. The listeners and the timer refer
 * to locals in the coroutine's frame, which lives until the result is returned.
 */
#include "base/process/run_process.h"

#include <csignal>
#include <utility>

#include "base/async/stream.h"
#include "base/loop/timer.h"
#include "base/process/process.h"

namespace base {

Future<ProcessResult> runProcess(ProcessOptions options, Duration timeout, std::string input) {
  Process process = Process::start(options);
  ProcessResult result;
  Promise<void> outputClosed;
  Promise<void> errorClosed;
  // Both listeners are attached before the first co_await, so the loop cannot deliver a chunk too
  // early.
  StreamSubscription output =
      process.standardOutput().listen([&](const std::string& chunk) { result.standardOutput += chunk; }, {},
                                      [&] { outputClosed.setValue(); });
  StreamSubscription error = process.standardError().listen(
      [&](const std::string& chunk) { result.standardError += chunk; }, {}, [&] { errorClosed.setValue(); });
  if (!input.empty()) process.writeStandardInput(std::move(input));
  process.closeStandardInput();

  // Stays armed until the outputs close too: a helper of the child may hold them open.
  Timer deadline(timeout, [&] {
    result.timedOut = true;
    process.kill(SIGKILL);
  });
  result.exitCode = co_await process.exitCode();
  co_await outputClosed.future();
  co_await errorClosed.future();
  co_return result;
}

}  // namespace base
