#pragma once

#include <memory>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

// Puts clarifying questions on screen as a card and answers at once: the person's reply comes
// as their next chat message, never as this tool's result.
class AskUserTool final : public AgentTool {
 public:
  explicit AskUserTool(std::shared_ptr<const LiveStudioLink> studio) : studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_ask_user"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace tovik::agent_tools
