#pragma once

#include <memory>
#include <string>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agent_tools {

class TovikContentProvider;

// A tool bound to the open project: built with the workspace root, told the editor's content
// provider whenever the registry gets one. The registry builds new ones when the root changes.
class WorkspaceTool : public AgentTool {
 public:
  explicit WorkspaceTool(std::string workspace) : workspace_(std::move(workspace)) {}
  void setContentProvider(std::shared_ptr<TovikContentProvider> provider) { provider_ = std::move(provider); }
  [[nodiscard]] const std::string& workspace() const { return workspace_; }
  [[nodiscard]] const std::shared_ptr<TovikContentProvider>& contentProvider() const { return provider_; }

 private:
  std::string workspace_;
  std::shared_ptr<TovikContentProvider> provider_;
};

}  // namespace tovik::agent_tools
