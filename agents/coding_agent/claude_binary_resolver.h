#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/process/process_options.h"

namespace tovik::agents {

using EnvironmentMap = std::map<std::string, std::string>;

// The studio's own environment as a map.
EnvironmentMap currentEnvironment();

// A probe run of the agent's program with one argument, in the environment its sessions get.
base::ProcessOptions probeOptions(const std::string& program, const std::string& argument);

// The fixed install places of the agent, for a home folder and npm's application data.
std::vector<std::string> fallbackBinaryPaths(const EnvironmentMap& environment);

// Whether `path` runs: "--version" within 3 s, not ending with 126 or 127, and not refused to
// start with ENOENT, EACCES or ENOTDIR.
base::Future<bool> isInvocable(std::string path);

// The first runnable `name` on the PATH of `environment`.
base::Future<std::optional<std::string>> whichProgram(std::string name, EnvironmentMap environment);

// Finds the agent's executable once: TOVIK_FORCE_NO_AGENT "1" switches it off; then CLAUDE_BIN,
// claude on the PATH, the install places, openclaude on the PATH.
// survives-wait(this): the process's one, a static that outlives every loop.
class ClaudeBinaryResolver {
 public:
  static ClaudeBinaryResolver& instance();

  base::Future<std::optional<std::string>> resolve();
  // The search itself over `environment`, uncached.
  static base::Future<std::optional<std::string>> search(EnvironmentMap environment);

 private:
  std::optional<std::string> path_;
  bool resolved_ = false;
};

}  // namespace tovik::agents
