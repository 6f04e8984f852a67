#pragma once

// What the live preview shows right now: the screen outline (`tovik_screen`, which can also save
// the raw facts into the project) and the findings of the screen checks (`tovik_screen_check`).

#include <memory>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

class ScreenTool final : public WorkspaceTool {
 public:
  ScreenTool(std::string workspace, std::shared_ptr<const LiveStudioLink> studio)
      : WorkspaceTool(std::move(workspace)), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_screen"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

class ScreenCheckTool final : public WorkspaceTool {
 public:
  ScreenCheckTool(std::string workspace, std::shared_ptr<const LiveStudioLink> studio)
      : WorkspaceTool(std::move(workspace)), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_screen_check"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace tovik::agent_tools
