/*
 * Checks the downloaded paths first, so that a refusal comes before any trust is recorded, then
 * stores the studio's own answer and grants the workspace trust. Only the check and that last
 * grant decide the result.
 */
#include "editor/services/workspace_vouch.h"

#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/folder_trust_answers.h"
#include "editor/core/project/diagnostic_print.h"
#include "platform/client/api/sync_files.h"

namespace tovik::editor {

bool vouchForFolderWeMade(const std::string& folder,
                          const std::optional<std::vector<std::string>>& downloadedPaths,
                          const std::function<void(const std::string&)>& print) {
  const auto say = [&print](const std::string& line) { print ? print(line) : printDiagnosticLine(line); };
  // No list skips the check, and an empty list passes it. The first path that fails ends the whole
  // attempt and is the one named in the log.
  if (downloadedPaths)
    for (const std::string& path : *downloadedPaths)
      if (!platform::isSyncablePath(path)) {
        say("[generation] workspace trust for " + folder + " was not granted: the download holds " + path +
            ", which is no project path");
        return false;
      }
  // The studio made it: its own answer holds whichever agent works there.
  try {
    // An exception in storing this answer is swallowed and the grant below is still tried.
    agents::FolderTrustAnswers().allow(folder);
  } catch (const std::exception&) {
  }
  if (agents::grantWorkspaceTrust(folder)) return true;
  say("[generation] workspace trust for " + folder +
      " was not granted — the session may come up without MCP");
  return false;
}

}  // namespace tovik::editor
