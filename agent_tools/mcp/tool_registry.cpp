/*
 * Keeps the agent tools by name, lists their definitions, runs calls and announces each call's
 * start and completion on an event stream. Most tools are made once in the constructor and share
 * one studio link. The tools bound to a workspace folder are built as a set and replaced when the
 * folder changes, so the registry remembers the content provider and staging folder to hand to the
 * new ones. Calls may outlast both a replaced tool and the registry itself, which shared ownership
 * and a lifetime token allow for.
 */
#include "agent_tools/mcp/tool_registry.h"

#include "agent_tools/mcp/agent_tool.h"
#include "agent_tools/mcp/tool_catalogue.h"
#include "agent_tools/mcp/workspace_tool.h"
#include "agent_tools/tools/add_asset_tool.h"
#include "agent_tools/tools/analyze_tool.h"
#include "agent_tools/tools/ask_user_tool.h"
#include "agent_tools/tools/assets_tool.h"
#include "agent_tools/tools/brand_kit_tools.h"
#include "agent_tools/tools/browser_tools.h"
#include "agent_tools/tools/file_tools.h"
#include "agent_tools/tools/git_tools.h"
#include "agent_tools/tools/icons_tokens_tools.h"
#include "agent_tools/tools/knowledge_ask_tool.h"
#include "agent_tools/tools/lens_tool.h"
#include "agent_tools/tools/live_view_tool_set.h"
#include "agent_tools/tools/locate_tool.h"
#include "agent_tools/tools/project_tools.h"
#include "agent_tools/tools/schema/schema_tool.h"
#include "agent_tools/tools/screen_tools.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {

namespace {

// Holds its own share of the tool, so a call goes on with the old tool when setWorkspace replaces
// it meanwhile. The events pointer belongs to the registry and may be used only after the token
// says that it is alive. A null tool gives an empty result and still a completed event.
base::Future<std::optional<base::Json>> runTool(std::shared_ptr<AgentTool> tool, ToolCallEvent started,
                                                base::StreamController<ToolCallEvent>* events,
                                                base::LifetimeToken registry) {
  std::optional<base::Json> result;
  if (tool) result = co_await tool->call(*started.args);
  if (registry.alive() && !events->isClosed()) events->add(started.markCompleted());
  co_return result;
}

}  // namespace

// Works on a copy, so listeners that kept the started event see no change. The copy shares the
// same arguments and keeps the call's start time.
ToolCallEvent ToolCallEvent::markCompleted() const {
  ToolCallEvent event = *this;
  event.completed = true;
  return event;
}

ToolRegistry::ToolRegistry(std::string workspace)
    : workspace_(std::move(workspace)), studio_(std::make_shared<LiveStudioLink>()) {
  add(std::make_shared<FormatTool>());
  add(std::make_shared<DecompressTool>());
  add(std::make_shared<AskUserTool>(studio_));
  add(std::make_shared<KnowledgeAskTool>(studio_));
  for (std::shared_ptr<AgentTool> tool : projectTools(studio_)) add(std::move(tool));
  for (std::shared_ptr<AgentTool> tool : gitTools(studio_)) add(std::move(tool));
  for (std::shared_ptr<AgentTool> tool : brandKitTools(studio_)) add(std::move(tool));
  for (std::shared_ptr<AgentTool> tool : browserTools(studio_)) add(std::move(tool));
  add(std::make_shared<TokensTool>(studio_));
  // Registered with the catalogue held at this point; setElementCatalogue later puts a new tool in
  // its place.
  add(std::make_shared<SchemaTool>(catalogue_, studio_));
  for (std::shared_ptr<AgentTool> tool : liveViewTools(studio_)) add(std::move(tool));
  buildWorkspaceTools();
}

// The token must end before the members go, or a call still waiting in runTool would reach for a
// destroyed event stream.
ToolRegistry::~ToolRegistry() {
  // A call that runs on after the registry went ends without its completed event.
  lifetime_.end();
  dispose();
}

// A later tool with the same name takes the earlier one's place, which is how rebuilt workspace
// tools and a new schema tool come into use.
void ToolRegistry::add(std::shared_ptr<AgentTool> tool) {
  const std::string name = tool->name();
  tools_[name] = std::move(tool);
}

// Replaces the whole set, so anything the old tools held is gone and the staging folder and
// provider must be set again. addAsset_ and listFiles_ keep typed pointers to two of the new
// tools, for calls that the common tool type does not offer here.
void ToolRegistry::buildWorkspaceTools() {
  auto addAsset = std::make_shared<AddAssetTool>(workspace_);
  addAsset->setStagingFolder(stagingFolder_);
  addAsset_ = addAsset;
  listFiles_ = std::make_shared<ListFilesTool>(workspace_);
  workspaceTools_ = {listFiles_, std::make_shared<ReadFileTool>(workspace_),
                     std::make_shared<IconsTool>(workspace_), std::make_shared<AssetsTool>(workspace_), addAsset,
                     std::make_shared<AnalyzeTool>(workspace_)};
  workspaceTools_.push_back(std::make_shared<ScreenTool>(workspace_, studio_));
  workspaceTools_.push_back(std::make_shared<ScreenCheckTool>(workspace_, studio_));
  workspaceTools_.push_back(std::make_shared<LocateTool>(workspace_, studio_));
  workspaceTools_.push_back(std::make_shared<LensTool>(workspace_));
  for (const std::shared_ptr<WorkspaceTool>& tool : workspaceTools_) {
    tool->setContentProvider(provider_);
    add(tool);
  }
}

base::Json ToolRegistry::definitions() const {
  base::Json list = base::Json::array();
  for (const std::string& name : advertisedToolOrder()) {
    if (std::shared_ptr<AgentTool> tool = find(name)) list.push_back(tool->definition());
  }
  return list;
}

// Also finds tools that are not advertised; an unknown name gives null.
std::shared_ptr<AgentTool> ToolRegistry::find(const std::string& name) const {
  auto found = tools_.find(name);
  return found == tools_.end() ? nullptr : found->second;
}

// The arguments are copied into shared, constant JSON, because the events and the running call may
// both outlast the caller's object. The tool is looked up now, so later registrations do not
// affect this call.
base::Future<std::optional<base::Json>> ToolRegistry::call(const std::string& name, const base::Json& args) {
  ToolCallEvent started{name, std::make_shared<const base::Json>(args), std::chrono::system_clock::now()};
  if (!events_.isClosed()) events_.add(started);
  return runTool(find(name), std::move(started), &events_, lifetime_.token());
}

std::pair<std::string, ProjectListingSource> ToolRegistry::listingSource() const {
  return std::make_pair(listFiles_->name(), listFiles_->source());
}

// For a call that was answered without running a tool here: listeners get the same started and
// completed pair as from call(), one right after the other.
void ToolRegistry::announceAnsweredCall(const std::string& name, const base::Json& args) {
  if (events_.isClosed()) return;
  ToolCallEvent started{name, std::make_shared<const base::Json>(args), std::chrono::system_clock::now()};
  events_.add(started);
  events_.add(started.markCompleted());
}

void ToolRegistry::setWorkspace(const std::string& workspace) {
  // An empty or unchanged folder is ignored, which spares the rebuild and keeps the present tools.
  if (workspace.empty() || workspace == workspace_) return;
  workspace_ = workspace;
  buildWorkspaceTools();
}

// Kept as well as passed on, so that tools built for a later workspace receive it too.
void ToolRegistry::setContentProvider(std::shared_ptr<TovikContentProvider> provider) {
  provider_ = std::move(provider);
  for (const std::shared_ptr<WorkspaceTool>& tool : workspaceTools_) tool->setContentProvider(provider_);
}

// The schema tool takes its catalogue when it is made, so a new catalogue needs a new tool under
// the same name.
void ToolRegistry::setElementCatalogue(std::shared_ptr<const analysis::BuilderRegistry> catalogue) {
  catalogue_ = std::move(catalogue);
  add(std::make_shared<SchemaTool>(catalogue_, studio_));
}

void ToolRegistry::setStagingFolder(std::string folder) {
  stagingFolder_ = std::move(folder);
  if (addAsset_) addAsset_->setStagingFolder(stagingFolder_);
}

// May run early and again from the destructor: once the stream is closed, a further call does
// nothing. Tools can still be called afterwards, but without events.
void ToolRegistry::dispose() {
  // Closing announces the end on the loop; a registry that outlives its loop (a process-wide
  // owner at exit) just drops its listeners.
  if (!events_.isClosed() && base::EventLoop::currentOrNull()) events_.close();
}

}  // namespace tovik::agent_tools
