#pragma once

// The per-user list of running studios and where their tool servers listen:
// $HOME/.tovik_mcp/instances.json, readable by its owner only, since each entry carries its
// server's token.

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::editor {

struct McpInstanceEntry {
  std::string workspace;
  std::uint16_t port = 0;
  std::string token;
};

// "$HOME/.tovik_mcp/instances.json".
std::string mcpInstanceRegistryPath();

// Writes this process's entry (replacing an older one of it) and drops the entries of processes
// that have ended. Throws on a file error, and refuses (FileError, EACCES) a registry folder, file
// or lock file that is a link, before reading or writing anything.
void registerMcpInstance(const std::string& registryPath, const McpInstanceEntry& entry);
void updateMcpInstanceWorkspace(const std::string& registryPath, const std::string& workspace);
void unregisterMcpInstance(const std::string& registryPath);

// The preferred port of a project: 7335 plus the low six bits of the FNV-1a hash of its trimmed
// path (trailing separators dropped) over UTF-16 code units; 7335 for none.
int portForWorkspace(const std::optional<std::string>& path);

}  // namespace tovik::editor
