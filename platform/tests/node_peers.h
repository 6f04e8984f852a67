#pragma once

// The node peers of the platform tests (tests/node): the pinned packages are installed with
// `npm ci` the first time a test needs them, then the peer script runs with node.

#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/process/run_process.h"

namespace tovik::platform::node_peers {

inline std::string peerFolder() { return std::string(TOVIK_SOURCE_DIR) + "/platform/tests/node"; }

inline void installPeers() {
  const std::string folder = peerFolder();
  // One locked install, shared with the tests running beside this one.
  base::ProcessOptions options;
  options.program = std::string(TOVIK_SOURCE_DIR) + "/scripts/npm-ci-once.sh";
  options.arguments = {folder};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(300)));
  if (result.exitCode != 0) throw std::runtime_error("npm ci failed: " + result.standardError);
}

// Standard output of `node content_peer.mjs <mode> <input>`; throws when it fails.
inline std::string runPeer(const std::string& mode, const std::string& input) {
  installPeers();
  base::ProcessOptions options;
  options.program = "node";
  options.arguments = {peerFolder() + "/content_peer.mjs", mode, input};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(120)));
  if (result.exitCode != 0) throw std::runtime_error("content_peer.mjs failed: " + result.standardError);
  return result.standardOutput;
}

}  // namespace tovik::platform::node_peers
