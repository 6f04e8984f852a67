#pragma once

// The studio's tool set: one instance of every tool, the studio they reach, the workspace
// tools rebuilt when the project root changes, and the advertised list in catalogue order.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/tool_set.h"
#include "agent_tools/tools/project_listing.h"
#include "base/async/lifetime.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::agent_tools {

class AgentTool;
class TovikContentProvider;
class AddAssetTool;
class WorkspaceTool;
class ListFilesTool;

// One call as it began; the second event with the same fields marks its end.
struct ToolCallEvent {
  std::string name;
  std::shared_ptr<const base::Json> args;
  std::chrono::system_clock::time_point startedAt;
  bool completed = false;
  [[nodiscard]] ToolCallEvent markCompleted() const;
};

class ToolRegistry final : public McpToolSet {
 public:
  explicit ToolRegistry(std::string workspace = {});
  ~ToolRegistry() override;

  [[nodiscard]] base::Json definitions() const override;
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json& args) override;

  // Ignored when empty or unchanged; otherwise the workspace tools are built anew for it.
  void setWorkspace(const std::string& workspace);
  [[nodiscard]] const std::string& workspace() const { return workspace_; }
  void setContentProvider(std::shared_ptr<TovikContentProvider> provider);
  // The studio the tools reach at each call (none: every live tool says it is not available);
  // it outlives the registry or is unset first.
  void setStudio(LiveStudio* studio) { studio_->studio = studio; }
  // The element vocabulary the schema tool describes; the tool is made anew for it.
  void setElementCatalogue(std::shared_ptr<const analysis::BuilderRegistry> catalogue);
  // Where the chat keeps attached files, which may be added to the project like its own.
  void setStagingFolder(std::string folder);

  [[nodiscard]] base::Stream<ToolCallEvent> toolCallEvents() const { return events_.stream(); }
  // The listing tool's name and what its listing reads now, for an answer off the loop.
  [[nodiscard]] std::pair<std::string, ProjectListingSource> listingSource() const;
  // Announces a call answered elsewhere, already complete, as if it had run here.
  void announceAnsweredCall(const std::string& name, const base::Json& args);
  void dispose();

 private:
  void add(std::shared_ptr<AgentTool> tool);
  void buildWorkspaceTools();
  [[nodiscard]] std::shared_ptr<AgentTool> find(const std::string& name) const;

  std::string workspace_;
  std::string stagingFolder_;
  std::shared_ptr<TovikContentProvider> provider_;
  std::shared_ptr<LiveStudioLink> studio_;
  std::shared_ptr<const analysis::BuilderRegistry> catalogue_;
  std::map<std::string, std::shared_ptr<AgentTool>> tools_;
  std::vector<std::shared_ptr<WorkspaceTool>> workspaceTools_;
  std::shared_ptr<AddAssetTool> addAsset_;
  std::shared_ptr<ListFilesTool> listFiles_;
  base::StreamController<ToolCallEvent> events_{base::StreamDelivery::asynchronous};
  base::Lifetime lifetime_;
};

}  // namespace tovik::agent_tools
