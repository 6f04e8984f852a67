#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace tovik::agents {

// What the agent's executable supports, read from its --help and --version output.
struct ClaudeCapabilities {
  bool supportsAddDir = false;
  std::string resumeFlag = "--resume";
  bool supportsAllowedTools = false;
  bool supportsSettingSources = false;
  std::optional<std::string> version;

  bool operator==(const ClaudeCapabilities&) const = default;

  // The values used when the help text cannot be read.
  static ClaudeCapabilities fallback() { return {}; }
  // Reads the texts; a help text of nullopt gives the fallback.
  static ClaudeCapabilities fromOutputs(const std::optional<std::string>& help,
                                        const std::optional<std::string>& versionOutput);
};

// Runs the probe once and keeps the first answer, whatever executable a later call names.
class ClaudeCapabilityProbe {
 public:
  base::Future<ClaudeCapabilities> probe(std::string executable);

 private:
  std::optional<ClaudeCapabilities> cached_;
  base::Lifetime alive_;
};

}  // namespace tovik::agents
