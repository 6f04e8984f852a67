#include "editor/core/agent_service/embedded_mcp_service.h"

#include <cstdlib>
#include <iostream>

#include "agent_tools/mcp/embedded_mcp_server.h"
#include "agent_tools/mcp/knowledge_tool_registry.h"
#include "agent_tools/mcp/tool_handler_slots.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/mcp/tool_set.h"
#include "agents/knowledge/doc_corpus.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "render/scaling/app_capture.h"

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

namespace {

using agent_tools::ToolArgumentsHandler;
using agent_tools::ToolOperationHandler;
using agent_tools::ToolQueryHandler;
using LiveAnswer = std::optional<base::Json>;
using LiveToolHandler = EmbeddedMcpService::ToolHandler;
using LiveOperationHandler = EmbeddedMcpService::OperationHandler;

// A null answer means nobody answered.
LiveAnswer liveAnswer(base::Json answer) {
  if (answer.is_null()) return std::nullopt;
  return answer;
}

ToolArgumentsHandler liveArgumentsSlot(EmbeddedMcpService& service,
                                       LiveToolHandler EmbeddedMcpService::*member) {
  if (!(service.*member)) return nullptr;
  EmbeddedMcpService* owner = &service;
  return [owner, member](const base::Json& args) -> base::Future<LiveAnswer> {
    const LiveToolHandler handler = owner->*member;
    if (!handler) return base::makeReadyFuture(LiveAnswer());
    return handler(args).then(liveAnswer);
  };
}

ToolQueryHandler liveQuerySlot(EmbeddedMcpService& service, LiveToolHandler EmbeddedMcpService::*member) {
  if (!(service.*member)) return nullptr;
  EmbeddedMcpService* owner = &service;
  return [owner, member]() -> base::Future<LiveAnswer> {
    const LiveToolHandler handler = owner->*member;
    if (!handler) return base::makeReadyFuture(LiveAnswer());
    return handler(base::Json::object()).then(liveAnswer);
  };
}

ToolOperationHandler liveOperationSlot(EmbeddedMcpService& service,
                                       LiveOperationHandler EmbeddedMcpService::*member) {
  if (!(service.*member)) return nullptr;
  EmbeddedMcpService* owner = &service;
  return [owner, member](const std::string& op, const base::Json& args) -> base::Future<LiveAnswer> {
    const LiveOperationHandler handler = owner->*member;
    if (!handler) return base::makeReadyFuture(LiveAnswer());
    return handler(op, args).then(liveAnswer);
  };
}

base::Future<std::optional<std::vector<std::uint8_t>>> captureStudioWindow(EmbeddedMcpService* service,
                                                                           std::optional<double> ratio) {
  // The preview is frozen into a still picture, so the window shows what the guest drew.
  co_await service->freezePreview();
  std::optional<std::vector<std::uint8_t>> png;
  std::exception_ptr failure;
  try {
    png = co_await render::captureAppBoundary(ratio.value_or(2.0));
  } catch (...) {
    failure = std::current_exception();
  }
  co_await service->unfreezePreview();
  if (failure) std::rethrow_exception(failure);
  co_return png;
}

// Points the registry's slots for the preview, the code editor and the window capture at the
// handlers the service holds at this moment: a slot is set exactly while its view's handler is,
// and a call reads the view's handler again when it runs.
void refreshLiveViewToolSlots(EmbeddedMcpService& service, agent_tools::ToolHandlerSlots& slots) {
  EmbeddedMcpService* owner = &service;
  slots.previewControlHandler = liveOperationSlot(service, &EmbeddedMcpService::previewControlHandler);
  slots.editorNavHandler = liveOperationSlot(service, &EmbeddedMcpService::editorNavHandler);
  slots.getActiveEditorHandler = liveQuerySlot(service, &EmbeddedMcpService::getActiveEditorHandler);
  slots.inspectStateHandler = liveQuerySlot(service, &EmbeddedMcpService::inspectStateHandler);
  slots.runtimeLensHandler = liveQuerySlot(service, &EmbeddedMcpService::runtimeLensHandler);
  slots.screenFactsHandler = liveQuerySlot(service, &EmbeddedMcpService::screenFactsHandler);
  slots.clearHighlightHandler = liveQuerySlot(service, &EmbeddedMcpService::clearHighlightHandler);
  slots.recordsHandler = liveArgumentsSlot(service, &EmbeddedMcpService::recordsHandler);
  slots.setStateHandler = liveArgumentsSlot(service, &EmbeddedMcpService::setStateHandler);
  slots.setDataHandler = liveArgumentsSlot(service, &EmbeddedMcpService::setDataHandler);
  slots.highlightElementHandler = liveArgumentsSlot(service, &EmbeddedMcpService::highlightElementHandler);
  slots.enterSelectModeHandler = nullptr;
  if (service.enterSelectModeHandler)
    slots.enterSelectModeHandler = [owner](bool enabled) {
      if (const LiveToolHandler handler = owner->enterSelectModeHandler)
        (void)handler(base::Json{{"enabled", enabled}});
    };
  slots.screenshotPreviewHandler = nullptr;
  if (service.screenshotPreviewHandler)
    slots.screenshotPreviewHandler = [owner](std::optional<double> ratio) {
      if (const EmbeddedMcpService::ScreenshotHandler handler = owner->screenshotPreviewHandler)
        return handler(ratio.value_or(2.0));
      return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    };
  slots.screenshotEditorHandler = [owner](std::optional<double> ratio) {
    return captureStudioWindow(owner, ratio);
  };
  slots.diagnosticsHandler = nullptr;
  if (service.diagnosticsHandler)
    slots.diagnosticsHandler = [owner]() -> base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>> {
      const agent_tools::DiagnosticRowsHandler handler = owner->diagnosticsHandler;
      if (!handler) return base::makeReadyFuture(std::optional<std::vector<agent_tools::DiagnosticRow>>());
      return handler();
    };
  slots.diagnosticsFixHandler = liveArgumentsSlot(service, &EmbeddedMcpService::diagnosticsFixHandler);
  slots.diagnosticsIgnoreHandler = liveArgumentsSlot(service, &EmbeddedMcpService::diagnosticsIgnoreHandler);
  slots.screenshotPreviewFullPageHandler =
      liveArgumentsSlot(service, &EmbeddedMcpService::screenshotPreviewFullPageHandler);
  slots.previewComponentHandler = liveArgumentsSlot(service, &EmbeddedMcpService::previewComponentHandler);
}

}  // namespace

EmbeddedMcpService::EmbeddedMcpService()
    : server_(std::make_unique<agent_tools::EmbeddedMcpServer>("localhost")) {}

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
  const std::string workspace =
      projectPath && !projectPath->empty() ? *projectPath : base::currentDirectory();
  clearLiveHandlers_();
  registry_ = std::make_shared<agent_tools::ToolRegistry>(workspace);
  applyKeptHandlers_();
  registry_->setContentProvider(contentProvider);
  registry_->setStagingFolder(stagingFolder_);
  registry_->setSlotRefresh(
      [this](agent_tools::ToolHandlerSlots& slots) { refreshLiveViewToolSlots(*this, slots); });
  // The browser tools find whichever handler is set when they run.
  registry_->handlers().browserControlHandler = [this](const std::string& op, const base::Json& args) {
    if (!browserControlHandler) return base::makeReadyFuture(std::optional<base::Json>());
    return browserControlHandler(op, args);
  };
  auto knowledge = std::make_shared<agent_tools::KnowledgeToolRegistry>(
      [this]() -> base::Future<std::shared_ptr<const agents::DocCorpus>> {
        if (!knowledgeCorpusProvider) return base::makeReadyFuture(std::shared_ptr<const agents::DocCorpus>());
        return knowledgeCorpusProvider();
      });
  previewHandlersChanged();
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

void EmbeddedMcpService::previewHandlersChanged() {
  if (registry_) refreshLiveViewToolSlots(*this, registry_->handlers());
}

base::Future<void> EmbeddedMcpService::stop() {
  co_await server_->stop();
  clearLiveHandlers_();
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

void EmbeddedMcpService::setStagingFolder(std::string folder) {
  stagingFolder_ = std::move(folder);
  if (registry_) registry_->setStagingFolder(stagingFolder_);
}

void EmbeddedMcpService::setContentProvider(std::shared_ptr<EditorContentProvider> provider) {
  contentProvider = std::move(provider);
  if (registry_) registry_->setContentProvider(contentProvider);
}

void EmbeddedMcpService::setProjectControlHandler(agent_tools::ToolOperationHandler handler) {
  kept_.projectControlHandler = std::move(handler);
  if (registry_) registry_->handlers().projectControlHandler = kept_.projectControlHandler;
}

void EmbeddedMcpService::setGitControlHandler(agent_tools::ToolOperationHandler handler) {
  kept_.gitControlHandler = std::move(handler);
  if (registry_) registry_->handlers().gitControlHandler = kept_.gitControlHandler;
}

void EmbeddedMcpService::setBrandKitControlHandler(agent_tools::ToolOperationHandler handler) {
  kept_.brandKitControlHandler = std::move(handler);
  if (registry_) registry_->handlers().brandKitControlHandler = kept_.brandKitControlHandler;
}

void EmbeddedMcpService::setTokensHandler(agent_tools::ToolQueryHandler handler) {
  kept_.tokensHandler = std::move(handler);
  if (registry_) registry_->handlers().tokensHandler = kept_.tokensHandler;
}

void EmbeddedMcpService::setAskUserHandler(agent_tools::AskUserHandler handler) {
  kept_.askUserHandler = std::move(handler);
  if (registry_) registry_->handlers().askUserHandler = kept_.askUserHandler;
}

void EmbeddedMcpService::setGenerateImageHandler(agent_tools::ToolArgumentsHandler handler) {
  kept_.generateImageHandler = std::move(handler);
  if (registry_) registry_->handlers().generateImageHandler = kept_.generateImageHandler;
}

void EmbeddedMcpService::setKnowledgeHandler(agent_tools::KnowledgeHandler handler) {
  kept_.knowledgeHandler = std::move(handler);
  if (registry_) registry_->handlers().knowledgeHandler = kept_.knowledgeHandler;
}

void EmbeddedMcpService::applyKeptHandlers_() {
  agent_tools::ToolHandlerSlots& slots = registry_->handlers();
  slots.projectControlHandler = kept_.projectControlHandler;
  slots.gitControlHandler = kept_.gitControlHandler;
  slots.brandKitControlHandler = kept_.brandKitControlHandler;
  slots.tokensHandler = kept_.tokensHandler;
  slots.askUserHandler = kept_.askUserHandler;
  slots.knowledgeHandler = kept_.knowledgeHandler;
  slots.generateImageHandler = kept_.generateImageHandler;
}

void EmbeddedMcpService::clearLiveHandlers_() {
  screenFactsHandler = nullptr;
  setStateHandler = nullptr;
  setDataHandler = nullptr;
  runtimeLensHandler = nullptr;
  highlightElementHandler = nullptr;
  clearHighlightHandler = nullptr;
  enterSelectModeHandler = nullptr;
}

base::Future<std::optional<std::vector<std::uint8_t>>> EmbeddedMcpService::capturePreview(double pixelRatio) {
  if (!screenshotPreviewHandler) co_return std::nullopt;
  const ScreenshotHandler handler = screenshotPreviewHandler;
  co_return co_await handler(pixelRatio);
}

base::Future<std::optional<std::vector<std::uint8_t>>> EmbeddedMcpService::captureEditor(double pixelRatio) {
  if (!editorScreenshotHandler) co_return std::nullopt;
  const ScreenshotHandler handler = editorScreenshotHandler;
  co_return co_await handler(pixelRatio);
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::previewControl(const std::string& op,
                                                                           const base::Json& args) {
  if (!previewControlHandler) co_return std::nullopt;
  const OperationHandler handler = previewControlHandler;
  co_return co_await handler(op, args);
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::getActiveEditor() {
  if (!getActiveEditorHandler) co_return std::nullopt;
  const auto handler = getActiveEditorHandler;
  co_return co_await handler(base::Json::object());
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::getPreviewState() {
  return previewControl("get", base::Json::object());
}

base::Future<std::optional<std::string>> EmbeddedMcpService::previewSiteUrl() {
  const std::optional<base::Json> answer = co_await previewControl("web_url", base::Json::object());
  if (!answer || !answer->contains("url") || !(*answer)["url"].is_string()) co_return std::nullopt;
  co_return (*answer)["url"].get<std::string>();
}

std::optional<base::Json> EmbeddedMcpService::previewSiteCookie() const {
  if (!previewSiteCookieHandler) return std::nullopt;
  return previewSiteCookieHandler();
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
