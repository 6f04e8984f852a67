#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fake_agent {

// `${NAME}` becomes the variable's value and `${NAME:-fallback}` the fallback when it is unset or
// empty; an unset name without a fallback stays as written and is added to `missing`.
std::string expandVariables(const std::string& text, std::vector<std::string>& missing);

// The named server of `.mcp.json` in the current folder, every text in it expanded; throws when
// the file or the server is missing.
nlohmann::json projectMcpServer(const std::string& name, std::vector<std::string>& missing);

// Calls one tool on a server entry ({"url", "headers"}) over its event stream: the MCP handshake,
// then tools/call. Answers the call's result; throws with the reason on any failure.
nlohmann::json callMcpTool(const nlohmann::json& server, const std::string& tool, const nlohmann::json& arguments);

}  // namespace fake_agent
