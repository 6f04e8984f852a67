#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// The new `.mcp.json` text, or why the file was left alone; neither means nothing to do.
struct ProjectMcpConfigEdit {
  std::optional<std::string> text;
  std::optional<std::string> warning;
};

// The studio's server under "mcpServers"."tovik-editor": the SSE address and the per-run token
// header, written as a reference the agent expands from its environment.
ProjectMcpConfigEdit mergeProjectMcpConfig(const std::optional<std::string>& current,
                                           const std::optional<std::string>& sseUrl);
std::optional<std::string> mergeEnabledMcpServers(const std::optional<std::string>& current,
                                                  const std::vector<std::string>& names);
std::optional<std::string> withUserModel(const std::string& current, const std::optional<std::string>& model);
std::optional<std::string> readUserModel(const std::string& text);

// Trust keys compare with "\" as "/" and without a trailing "/", case kept: on a case-sensitive
// disk another case is another folder.
std::string normalizeTrustPath(const std::string& path);
bool workspaceIsTrustedIn(const base::Json& projects, const std::string& folder);
// The home folder holding `.claude.json`: USERPROFILE, else HOME.
std::optional<std::string> claudeHomeFolder();
bool claudeTrustsWorkspace(const std::string& folder);
bool grantWorkspaceTrust(const std::string& folder);

}  // namespace tovik::agents
