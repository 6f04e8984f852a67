#include "editor/core/agent_service/embedded_mcp_service.h"

#include <cstdlib>
#include <iostream>

#include "agent_tools/src/mcp/embedded_mcp_server.h"
#include "agent_tools/src/mcp/knowledge_tool_registry.h"
#include "agent_tools/src/mcp/project_documentation.h"
#include "agent_tools/src/mcp/tool_registry.h"
#include "agent_tools/src/mcp/tool_set.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/agent_service/mcp_instance_registry.h"

namespace tovik::editor {

namespace {

// TOVIK_MCP_PORT, when it holds a whole number, in place of the preferred port.
int portFromEnvironment(int preferred) {
  const char* text = std::getenv("TOVIK_MCP_PORT");
  if (!text || !*text) return preferred;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 65535) return preferred;
  return static_cast<int>(value);
}

}  // namespace

EmbeddedMcpService::EmbeddedMcpService() : server_(std::make_unique<agent_tools::EmbeddedMcpServer>("localhost")) {}

EmbeddedMcpService::~EmbeddedMcpService() {
  if (registered_) {
    try {
      unregisterMcpInstance(instanceRegistryPath_);
    } catch (const std::exception&) {
    }
  }
}

base::Future<void> EmbeddedMcpService::start(int preferredPort, std::optional<std::string> projectPath,
                                             std::string instanceRegistryPath) {
  const std::string workspace = projectPath && !projectPath->empty() ? *projectPath : base::currentDirectory();
  registry_ = std::make_shared<agent_tools::ToolRegistry>(workspace);
  registry_->setContentProvider(contentProvider);
  // The browser tools find whichever handler is set when they run.
  registry_->handlers().browserControlHandler = [this](const std::string& op, const base::Json& args) {
    if (!browserControlHandler) return base::makeReadyFuture(std::optional<base::Json>());
    return browserControlHandler(op, args);
  };
  // The open project's documentation folders are what its documentation questions search.
  std::weak_ptr<agent_tools::ToolRegistry> tools = registry_;
  auto knowledge = std::make_shared<agent_tools::KnowledgeToolRegistry>([tools] {
    std::shared_ptr<agent_tools::ToolRegistry> living = tools.lock();
    return living ? agent_tools::projectDocumentation(living->workspace()) : nullptr;
  });
  served_ = std::make_shared<agent_tools::CompositeToolSet>(
      std::vector<std::shared_ptr<agent_tools::McpToolSet>>{registry_, knowledge});
  co_await server_->start(served_, portFromEnvironment(preferredPort));
  instanceRegistryPath_ = std::move(instanceRegistryPath);
  if (instanceRegistryPath_.empty()) co_return;
  // The record is a convenience for outside agents: its failure never stops the studio.
  try {
    registerMcpInstance(instanceRegistryPath_, {workspace, *server_->port(), server_->token()});
    registered_ = true;
  } catch (const std::exception& error) {
    std::cerr << "[embedded_mcp] The instance registry was not written: " << error.what() << std::endl;
  }
}

base::Future<void> EmbeddedMcpService::stop() {
  co_await server_->stop();
  if (registry_) registry_->dispose();
  registry_.reset();
  served_.reset();
  if (!registered_) co_return;
  registered_ = false;
  try {
    unregisterMcpInstance(instanceRegistryPath_);
  } catch (const std::exception&) {
  }
}

void EmbeddedMcpService::updateWorkspace(const std::string& projectPath) {
  if (!registry_ || projectPath.empty()) return;
  registry_->setWorkspace(projectPath);
  if (!registered_) return;
  try {
    updateMcpInstanceWorkspace(instanceRegistryPath_, projectPath);
  } catch (const std::exception&) {
  }
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::callTool(const std::string& name,
                                                                     const base::Json& args) {
  if (!registry_) return base::makeReadyFuture(std::optional<base::Json>());
  return registry_->call(name, args);
}

base::Json EmbeddedMcpService::toolDefinitions() const {
  return registry_ ? registry_->definitions() : base::Json::array();
}

std::optional<std::string> EmbeddedMcpService::sseUrl() const { return server_->sseUrl(); }

std::optional<int> EmbeddedMcpService::port() const {
  if (std::optional<std::uint16_t> bound = server_->port()) return *bound;
  return std::nullopt;
}

std::string EmbeddedMcpService::token() const { return server_->token(); }

void EmbeddedMcpService::setContentProvider(std::shared_ptr<EditorContentProvider> provider) {
  contentProvider = std::move(provider);
  if (registry_) registry_->setContentProvider(contentProvider);
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::previewControl(const std::string& op,
                                                                           const base::Json& args) {
  if (!previewControlHandler) co_return std::nullopt;
  const OperationHandler handler = previewControlHandler;
  co_return co_await handler(op, args);
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::getPreviewState() {
  return previewControl("get", base::Json::object());
}

base::Future<std::optional<std::string>> EmbeddedMcpService::previewSiteUrl() {
  const std::optional<base::Json> answer = co_await previewControl("web_url", base::Json::object());
  if (!answer || !answer->contains("url") || !(*answer)["url"].is_string()) co_return std::nullopt;
  co_return (*answer)["url"].get<std::string>();
}

base::Future<void> EmbeddedMcpService::freezePreview() {
  if (!freezeHook) co_return;
  const Hook hook = freezeHook;
  co_await hook();
}

base::Future<void> EmbeddedMcpService::unfreezePreview() {
  if (!unfreezeHook) co_return;
  const Hook hook = unfreezeHook;
  co_await hook();
}

}  // namespace tovik::editor
