#pragma once

#include <string>

#include "base/async/future.h"
#include "base/loop/clock.h"
#include "base/process/process_options.h"
#include "base/process/process_result.h"

namespace base {

// Starts the program, writes `input` to it and closes its input, and collects its output until it
// has exited and closed both outputs. After `timeout` the process group is killed and the result
// says timedOut. A program that cannot start fails the future with ProcessError.
Future<ProcessResult> runProcess(ProcessOptions options, Duration timeout, std::string input = {});

}  // namespace base
