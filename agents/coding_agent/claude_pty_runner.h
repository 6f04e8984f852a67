#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/claude_binary_resolver.h"
#include "agents/coding_agent/claude_capability_probe.h"

namespace tovik::agents {

class ClaudePtySession;

// What one start of the agent needs besides the executable and its folder.
struct ClaudeSpawnRequest {
  std::vector<std::string> allowedTools;
  std::vector<std::string> extraDirectories;
  std::optional<std::string> model;
  std::string permissionMode = "auto";
  bool resume = false;
  std::string sessionId;
  // Set into the child's environment at each start, never into a file.
  std::optional<std::string> mcpToken;
};

// Builds the agent's command line and environment and starts it in a pseudo-terminal.
class ClaudePtyRunner {
 public:
  static std::vector<std::string> buildArgs(const ClaudeCapabilities& capabilities, const ClaudeSpawnRequest& request,
                                            const std::optional<std::string>& debugFile);
  // The arguments for a log line: those with a space or a double quote in single quotes.
  static std::string previewArgs(const std::vector<std::string>& arguments);
  // Throws base::ProcessError ("Failed to create PTY: ...") when the terminal cannot be made.
  std::unique_ptr<ClaudePtySession> spawn(const std::string& executable, const ClaudeCapabilities& capabilities,
                                          const std::string& workingDirectory, const ClaudeSpawnRequest& request) const;
};

// The studio's environment for the child: without the CLAUDE* variables (CLAUDE_CONFIG_DIR, where
// the studio reads the transcripts, is kept) and without the HTTP agent's secret.
EnvironmentMap inheritableEnvironment(const EnvironmentMap& environment);

}  // namespace tovik::agents
