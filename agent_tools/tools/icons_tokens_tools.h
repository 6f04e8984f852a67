#pragma once

// The names that exist before markup is written: the icon fonts' ligature names, read from the
// project's data/icons/icons.json, and the editor's theme tokens and string keys.

#include <memory>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

class IconsTool final : public WorkspaceTool {
 public:
  using WorkspaceTool::WorkspaceTool;
  [[nodiscard]] std::string name() const override { return "tovik_icons"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
};

class TokensTool final : public AgentTool {
 public:
  explicit TokensTool(std::shared_ptr<const LiveStudioLink> studio) : studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_tokens"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace tovik::agent_tools
