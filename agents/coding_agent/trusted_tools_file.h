#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

// The texts of a project's `.tovik/trusted_mcp.json` "trusted" array, in their order; none
// without a "trusted" member. Throws when the file is not JSON, not an object, or "trusted" is
// no array.
std::vector<std::string> readTrustedTools(const std::string& path);

// The longest tool name pattern kept: a server's name, a tool's and a command pattern fit well
// within it. The file comes with a cloned project, so a longer text is dropped, not passed on.
inline constexpr std::size_t kMaxAgentToolNameBytes = 256;

// A tool name pattern of the agent's form: letters, digits, "_", "-", "*", ":", "(" and ")",
// not starting with "-", so that it can never be read as an option of the agent's command line,
// and no longer than kMaxAgentToolNameBytes.
bool isAgentToolName(std::string_view text);

struct TrustedToolNames {
  // The tool names, in their order, each once.
  std::vector<std::string> names;
  // The texts that are not tool names.
  std::vector<std::string> dropped;
};
TrustedToolNames sortTrustedToolNames(const std::vector<std::string>& texts);

}  // namespace tovik::agents
