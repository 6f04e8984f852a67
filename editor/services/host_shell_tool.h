#pragma once

// The agents' shell tool: the command as a /bin/sh script in the working folder, its standard
// output followed by its standard error (strict UTF-8, else read as Latin-1), the error flag
// set by a non-zero exit. The answer comes when the shell ends: a job it started in the
// background runs on, and what it prints later is dropped. The command is stopped with its whole
// process group after the time limit, and output beyond the cap is dropped.

#include <chrono>
#include <cstddef>
#include <string>

#include "agents/interface/agent_state_records.h"
#include "base/async/future.h"

namespace tovik::editor {

struct ShellToolLimits {
  std::chrono::seconds timeLimit{300};
  std::size_t outputCap = std::size_t(1) << 20;
};

// Throws when the script cannot be written or the shell cannot start.
base::Future<agents::AgentToolInvocationResult> runShellHostTool(std::string root, std::string command,
                                                                 ShellToolLimits limits = {});

// Strict UTF-8 as it is; anything else read as Latin-1.
std::string decodeShellOutput(const std::string& bytes);

}  // namespace tovik::editor
