#pragma once

// The node peers of a library's tests (<library>/tests/node): the pinned packages are installed
// with `npm ci` the first time a test needs them, then the peer script runs with node.

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/process/run_process.h"

namespace tovik::node_peers {

inline std::string peerFolder(const std::string& library) {
  return std::string(TOVIK_SOURCE_DIR) + "/" + library + "/tests/node";
}

inline void installPeers(const std::string& folder) {
  // One locked install, shared with the tests running beside this one.
  base::ProcessOptions options;
  options.program = std::string(TOVIK_SOURCE_DIR) + "/scripts/npm-ci-once.sh";
  options.arguments = {folder};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(300)));
  if (result.exitCode != 0) throw std::runtime_error("npm ci failed: " + result.standardError);
}

// Standard output of `node <script> <arguments…>` in the library's peer folder; throws when it fails.
inline std::string runPeer(const std::string& library, const std::string& script,
                           std::vector<std::string> arguments) {
  const std::string folder = peerFolder(library);
  installPeers(folder);
  base::ProcessOptions options;
  options.program = "node";
  options.arguments = {folder + "/" + script};
  for (std::string& argument : arguments) options.arguments.push_back(std::move(argument));
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(120)));
  if (result.exitCode != 0) throw std::runtime_error(script + " failed: " + result.standardError);
  return result.standardOutput;
}

}  // namespace tovik::node_peers
