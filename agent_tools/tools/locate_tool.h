#pragma once

// `tovik_locate`: the one place to edit for a text, key or value, across the documents, the
// strings catalogues, the theme layers, the other data files and, when nothing else matched,
// the live preview's records and rendered texts.

#include <memory>

#include "agent_tools/mcp/workspace_tool.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

class LocateTool final : public WorkspaceTool {
 public:
  LocateTool(std::string workspace, std::shared_ptr<const LiveStudioLink> studio)
      : WorkspaceTool(std::move(workspace)), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_locate"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

// The Markdown report of a locate result map.
std::string renderLocateResult(const base::Json& result);

}  // namespace tovik::agent_tools
