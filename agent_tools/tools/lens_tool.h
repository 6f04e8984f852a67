#pragma once

// `tovik_lens`: one concern across the whole project as located rows — every reference to a
// name, the navigation surface, the strings matrix and the theme layers.

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

class LensTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_lens"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  // The work of `call`, which waits: it owns its arguments.
  base::Future<base::Json> lens_(base::Json args);
};

// The Markdown report of a lens payload {lens, extras…, count, nodes}.
std::string renderLensPayload(const base::Json& payload);

}  // namespace tovik::agent_tools
