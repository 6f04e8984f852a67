#pragma once

// The project's pictures with what an agent needs to use one: path, kind, pixel size, weight,
// the project's own description and a ready Image line.

#include <string>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

class AssetsTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_assets"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
};

// "1023 Б", "2 КБ", "1.0 МБ".
std::string assetWeight(std::uint64_t bytes);

}  // namespace tovik::agent_tools
