#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

// "home", "brandkit" or "app".
std::string modeForWorkspace(const std::string& folder);
// `'<executable>' --open '<folder>'`, each in POSIX single quotes so that no folder name runs a
// command when the line is pasted into a shell.
std::string launchEditorCommand(const std::string& folder, const std::string& executable);
std::string launchEditorCommandForThisBuild(const std::string& folder);
std::string shellSingleQuoted(const std::string& text);

std::string memoryFile(const std::string& mode, const std::string& revivalSection);
std::string revivalSection(const std::string& launchCommand);
std::string userRuleFile(const std::string& executable);
std::string knowledgeAgentFile();

// Writes the file only when its content differs; creates missing folders. True when it wrote.
bool writeIfChanged(const std::string& path, const std::string& content);

void installUserMemory(const std::string& executable, const std::string& homeFolder);
// The user rule file under USERPROFILE, or HOME on this system; nothing without either.
void installUserMemoryForThisBuild();

struct ProjectMemory {
  std::string folder;
  std::string mode;
  bool knowledgeInstalled = false;
  std::optional<std::string> warning;

  std::string toString() const;
};

// Before each start of the agent: the rule file, the studio's server in `.mcp.json` and its
// enabling in `.claude/settings.local.json`, and the knowledge sub-agent. Throws FileError
// (EACCES) when one of them leads out of the project through a link, before touching it.
ProjectMemory installProjectMemory(const std::string& folder, const std::optional<std::string>& sseUrl);

}  // namespace tovik::agents
