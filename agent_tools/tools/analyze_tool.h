#pragma once

// "tovik_analyze": how one document is built — element count, nesting depth, reactive
// variables, macros, imports and the outline. Structure only: a broken document gets the same
// kind of answer as a sound one.

#include <map>
#include <string>
#include <vector>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

// Macro uses counted from the source: each line that begins, after white space, with "$" and
// an upper-case letter; names in order of first use.
std::vector<std::pair<std::string, int>> countMacroUsesInSource(std::string_view source);

class AnalyzeTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_analyze"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
};

// The analysis text of one document's source.
std::string analyzeSourceMd(const std::string& source);

}  // namespace tovik::agent_tools
