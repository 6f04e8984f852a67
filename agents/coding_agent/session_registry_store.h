#pragma once

#include <string>

#include "agents/coding_agent/session_registry.h"

namespace tovik::agents {

// Where the agent keeps its transcripts for a project, and the studio's registry of the project's
// conversations. Reads the environment at every call.
class SessionRegistryStore {
 public:
  // CLAUDE_CONFIG_DIR when set and not empty, else HOME (or USERPROFILE) + "/.claude".
  static std::string configDir();
  // The project folder with every character outside A-Z, a-z, 0-9 and "-" made "-".
  static std::string encodeProjectPath(const std::string& folder);
  // The folder with its links resolved, or itself when that fails.
  static std::string resolveProjectFolder(const std::string& folder);

  std::string transcriptDir(const std::string& projectFolder) const;
  std::string transcriptPath(const std::string& projectFolder, const std::string& sessionId) const;
  std::string sessionSidecarDir(const std::string& projectFolder, const std::string& sessionId) const;
  bool transcriptExists(const std::string& projectFolder, const std::string& sessionId) const;

  std::string registryPath(const std::string& projectFolder) const;
  // The empty registry for a missing or unusable file.
  claude_code::SessionRegistry load(const std::string& projectFolder) const;
  // Throws base::FileError when the write fails; the old file is then left as it was.
  void saveNow(const std::string& projectFolder, const claude_code::SessionRegistry& registry) const;
};

}  // namespace tovik::agents
