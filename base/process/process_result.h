/*
 * Carries what one finished child process left behind, as plain comparable data.
 */
#pragma once

#include <string>

namespace base {

struct ProcessResult {
  int exitCode = 0;
  std::string standardOutput;
  std::string standardError;
  bool timedOut = false;

  bool operator==(const ProcessResult&) const = default;
};

}  // namespace base
