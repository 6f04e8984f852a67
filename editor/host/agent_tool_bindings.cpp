// The plug-in's side of the agents: the registered agent's wiring, and the agent tool service
// with the parts that answer its tools (problems, git, projects, design tokens, knowledge, image
// generation, the browser) and the workspace it serves.

#include <stdexcept>

#include "agent_tools/mcp/agent_tool_invoker.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agents/http/deep_seek_build_origins.h"
#include "agents/interface/agent_interface.h"
#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/knowledge_traversal.h"
#include "agents/router/agent_backend_store.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_service.h"
#include "editor/host/studio_project_catalog.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/agent_brand_kits.h"
#include "editor/plugin/agent_design_tokens.h"
#include "editor/plugin/cloud_project_download.h"
#include "editor/plugin/project_control.h"
#include "editor/plugin/project_opening.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_knowledge_library.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/web/component_browser_captures.h"
#include "editor/services/agent_diagnostics_handlers.h"
#include "editor/services/browser/browser_control.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "editor/services/editor_agent_tool_invoker.h"
#include "editor/services/editor_host_tool_schemas.h"
#include "editor/services/editor_locale.h"
#include "editor/services/git/agent_git_tools.h"
#include "editor/services/git/git_service.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/services/knowledge/chat_knowledge_driver.h"
#include "editor/services/knowledge/knowledge_drivers.h"
#include "editor/services/knowledge/knowledge_library.h"
#include "editor/services/knowledge/knowledge_library_update.h"
#include "editor/services/knowledge/knowledge_service.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_builder_registry.h"
#include "editor/services/project_consent_gate.h"
#include "editor/services/project_handoff.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/services/shell_command_permission.h"
#include "editor/services/workspace_services.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "git/session/git_session.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::editor {
namespace {

// The signed-in account's access token for the agents' proxy calls, refreshed when it expired or
// was just refused.
agents::PlatformTokenProvider platformTokenProviderOf(TovikEditorPlugin& plugin) {
  return [&plugin](const std::optional<std::string>& staleToken) {
    return plugin.platform().client().freshAccessToken(staleToken);
  };
}

// The approved download of the agent's cloud project, opened for the agent; a download that
// brings nothing fails, so the agent hears of it.
base::Future<void> downloadForAgent(TovikEditorPlugin& plugin, CloudProjectInfo project) {
  // survives-wait(plugin): the editor plug-in, kept for the studio's whole run
  if (!plugin.platform().syncService()) throw std::runtime_error("the cloud is not reachable");
  base::Future<std::vector<platform::ProjectListItem>> loading = studioProjectCatalog(&plugin.services());
  std::optional<platform::ProjectListItem> chosen;
  for (platform::ProjectListItem& item : co_await loading)
    if (item.id == project.id) chosen = std::move(item);
  if (!chosen || !chosen->orgId) throw std::runtime_error("no cloud project with id " + project.id);
  base::Future<bool> downloaded =
      downloadStudioCloudProject(&plugin.services(), std::move(*chosen), ProjectOpenOrigin::agent);
  if (!co_await downloaded) throw std::runtime_error("the cloud project could not be downloaded");
}

}  // namespace

void TovikEditorPlugin::wireAgent_() {
  // The first registered agent is the router once one is installed.
  services_->agent = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  // The back end the user chose last time, before anything is handed to it.
  if (services_->agent) agents::restoreSavedBackend(*services_->agent, agents::defaultAgentBackendPath());
  if (!services_->agent) return;
  services_->agent->setProjectPathStream(services_->projectState->projectPathStream());
  // Proxy mode signs its requests with the platform session; the token never leaves the call.
  services_->agent->setPlatformTokenProvider(platformTokenProviderOf(*this));
  watchAgentPhase_();
  // The proxy reports the balance with its answers; the billing views show it at once.
  agentBillingSubscription_ = services_->agent->billingStream().listen([this](const agents::AgentBillingPtr& billing) {
    if (billing && billing->balance) platform().billing().creditsReportedByProxy(*billing->balance);
  });
}

void TovikEditorPlugin::watchAgentPhase_() {
  if (!services_->agent) return;
  if (!phaseWatch_) {
    AgentPhaseWatch::Wiring wiring;
    wiring.sessions = [this]() -> HomeSessionStore& { return homeSessions(); };
    wiring.homeSessionId = [this] { return homeConversationOnScreen(); };
    wiring.homeVisible = [this] {
      return productLink_.homeConversation.homeVisible && productLink_.homeConversation.homeVisible();
    };
    wiring.russianTexts = [] {
      return editor_ui::lookupEditorLocalizationsByName(editorLocale())->isRussian();
    };
    wiring.post = [this](const AgentFinishNotice& notice) {
      if (productLink_.postNotification) productLink_.postNotification(notice);
    };
    phaseWatch_ = std::make_unique<AgentPhaseWatch>(std::move(wiring));
  }
  phaseWatch_->watch(services_->agent);
}

base::Future<void> TovikEditorPlugin::startToolService_() {
  // The tool server is for agents; a studio whose port cannot be bound still opens.
  mcpService_ = std::make_unique<EmbeddedMcpService>(*services_->studioParts);
  const std::optional<std::string> project = services_->projectState->projectPath.value();
  std::exception_ptr failure;
  try {
    base::Future<void> started =
        mcpService_->start(portForWorkspace(project), project, mcpInstanceRegistryPath());
    co_await started;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    printDiagnosticLine("[embedded_mcp] The tool server did not start: " + base::exceptionText(failure));
    co_return;
  }
  // Right after the start, so the first tool call of an agent finds them.
  auto problems = std::make_shared<AgentDiagnosticsHandlers>(
      diagnostics(), [this] { return services_->projectState->projectPath.value(); });
  mcpService_->setDiagnosticsHandlers([problems] { return problems->snapshot(); }, problems);
  bindAgentGit_();
  bindProjectControl_();
  bindDesignTokens_();
  bindImageGeneration_();
  // The schema tool describes the open project's own elements once its vocabulary is read.
  mcpService_->registry()->setElementCatalogue(effectiveRegistry());
  if (services_->projectBuilders) {
    vocabularyListener_ = services_->projectBuilders->registry().addListener([this] {
      if (mcpService_ && mcpService_->registry())
        mcpService_->registry()->setElementCatalogue(effectiveRegistry());
    });
  }
  bindAgentBrowser_();
  bindKnowledge_();
  if (!services_->agent) co_return;
  // The coding agent reaches the server by its address; the token goes into its process's
  // environment only, so no project file ever holds it.
  services_->agent->setMcpConfigProvider([service = mcpService_.get()]() -> std::optional<agents::EditorMcpServer> {
    const std::optional<std::string> url = service->sseUrl();
    if (!url) return std::nullopt;
    return agents::EditorMcpServer{*url, service->token()};
  });
  // The in-process agents' calls: "tovik_" tools through the service, the host tools on the
  // open project's folder.
  EditorAgentToolInvoker::Functions functions;
  functions.capturePreview = [this](double ratio) {
    return mcpService_ ? mcpService_->capturePreview(ratio)
                       : base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  };
  functions.callTool = [this](const std::string& name, const base::Json& args) {
    return mcpService_ ? mcpService_->callTool(name, args)
                       : base::makeReadyFuture(std::optional<base::Json>());
  };
  // Before a project is open the home conversation's folder is where the agent works.
  functions.projectRoot = [this] { return agentWorkingRoot(); };
  functions.allowShell = [this](const std::string& folder, const std::string& command) {
    return askToRunShell(consentGate(), folder, command);
  };
  auto invoker = std::make_shared<const EditorAgentToolInvoker>(std::move(functions));
  services_->agent->setToolInvoker(
      [invoker](const std::string& name, const base::Json& args) { return invoker->invoke(name, args); });
  services_->agent->setToolDefinitionsProvider([this] {
    base::Json definitions = mcpService_ ? mcpService_->toolDefinitions() : base::Json::array();
    for (base::Json& schema : editorHostToolSchemas()) definitions.push_back(std::move(schema));
    return definitions;
  });
  // Questions go on screen as the agent's own question card.
  std::weak_ptr<agents::AgentInterface> agent = services_->agent;
  mcpService_->setAskUserHandler([agent](const std::vector<agents::AskQuestion>& questions) {
    std::shared_ptr<agents::AgentInterface> living = agent.lock();
    return living && living->showQuestion(questions);
  });
}

void TovikEditorPlugin::bindImageGeneration_() {
  if (!mcpService_ || !imageGeneration_) return;
  mcpService_->setGenerateImageHandler([handler = imageGeneration_.get()](agent_tools::ImageRequest request) {
    return handler->call(std::move(request));
  });
}

base::Future<void> TovikEditorPlugin::announceAgentWorkspace(std::string folder) {
  if (mcpService_) mcpService_->updateWorkspace(folder);
  return base::makeReadyFuture();
}

void TovikEditorPlugin::bindAgentGit_() {
  // Push, pull and clone wait for the person's answer on a card in the chat.
  AgentGitTools::NetworkConsent askConsent = [this](GitNetworkAct act, std::string path,
                                                    std::function<base::Future<void>()> action) {
    const ProjectConsentAct asked = act == GitNetworkAct::push   ? ProjectConsentAct::push
                                    : act == GitNetworkAct::pull ? ProjectConsentAct::pull
                                                                 : ProjectConsentAct::clone;
    return base::makeReadyFuture(consentGate().askForCard(asked, path, std::move(action)));
  };
  agentGit_ =
      std::make_shared<AgentGitTools>([this]() -> git::SidecarGitEngine& { return gitService().engine(); },
                                      [this] { return services_->projectState->projectPath.value(); },
                                      std::move(askConsent), [this] { return projectsDirectory().ensure(); });
  agentGit_->setCredentials(
      [this](std::string url) { return gitService().session().authFor(std::move(url)); });
  agentGit_->setDefaultBranch([this] { return gitService().session().defaultBranch(); });
  agentGit_->setTokenKeeper([this](std::string url, std::string token) {
    return gitService().session().keepToken(std::move(url), std::move(token));
  });
  // The git window shows what an agent did without waiting for a file event.
  agentGit_->setAnswered([this] {
    if (services_->madeGitService()) services_->madeGitService()->session().refresh();
  });
  mcpService_->setGitControl(agentGit_);
}

void TovikEditorPlugin::bindProjectControl_() {
  ProjectControl::Wiring wiring;
  wiring.opening = [this]() -> ProjectOpening& { return projectOpening(); };
  wiring.service = [this]() -> ProjectService& { return projectService(); };
  wiring.projectRoot = [this] { return services_->projectState->projectPath.value(); };
  wiring.templates = [this] { return templateRepository().list(); };
  wiring.index = [this]() -> ProjectIndex* { return workspace_ ? &workspace_->projectIndex() : nullptr; };
  wiring.ensureProjectsFolder = [this] { return projectsDirectory().ensure(); };
  wiring.gate = [this]() -> ProjectConsentGate& { return consentGate(); };
  wiring.scaffold = [this](std::string name, std::string templateId, ScaffoldOptions options) {
    return projectScaffolding().scaffoldProject(std::move(name), std::move(templateId), std::move(options));
  };
  // The hand-over waits for the frame after the approval, so the card shows its answer first.
  wiring.handOverCreated = [this](std::string folder, std::string name) {
    render::tovikAfterFrame([this, folder = std::move(folder), name = std::move(name)]() mutable {
      handOverCreatedProject_(std::move(folder), std::move(name));
    });
  };
  wiring.cloudCatalog = [this] { return studioCloudOnlyProjects(&services()); };
  wiring.download = [this](CloudProjectInfo project, std::string) -> base::Future<void> {
    return downloadForAgent(*this, std::move(project));
  };
  mcpService_->setProjects(std::make_shared<ProjectControl>(std::move(wiring)));
}

void TovikEditorPlugin::bindDesignTokens_() {
  mcpService_->setTokensHandler([this] {
    AgentDesignTokensWiring wiring;
    wiring.theme = themeSources().themeController();
    wiring.strings = themeSources().stringsController();
    wiring.layerPaths = [this](const std::string& mode) { return themeSources().themeLayerPaths(mode); };
    wiring.leaves = [this](std::optional<std::string> path) {
      return themeSources().themeFileLeaves(std::move(path));
    };
    return agentDesignTokens(std::move(wiring));
  });
  AgentBrandKitWiring kits;
  kits.options = [this] { return brandKits().options(); };
  kits.create = [this](std::string name) { return brandKits().repository().create(std::move(name)); };
  kits.kitsChanged = [this] { brandKits().changes().notifyListeners(); };
  kits.projectRoot = [this] { return services_->projectState->projectPath.value(); };
  kits.apply = [this](std::string id) { return brandKits().apply(std::move(id)); };
  mcpService_->setBrandKitControl(std::make_shared<AgentBrandKits>(std::move(kits)));
}

void TovikEditorPlugin::handOverCreatedProject_(std::string folder, std::string name) {
  (void)handOffToProject(
      services_->agent, std::move(name),
      [this, folder]() -> base::Future<void> {
        // survives-wait(folder, this): handOffToProject holds this closure in its frame until the call
        // ends, and the plug-in is the studio's for its whole run
        base::Future<void> carried = carryHomeConversation_(folder);
        co_await carried;
        base::Future<void> opened = openScaffoldedAndShow_(folder);
        co_await opened;
      },
      folder, printDiagnosticLine);
}

base::Future<void> TovikEditorPlugin::openScaffoldedAndShow_(std::string folder) {
  base::Future<void> opened = projectScaffolding().openScaffoldedProject(std::move(folder));
  co_await opened;
  projectOpening().showStudio();
}

void TovikEditorPlugin::bindKnowledge_() {
  knowledgeDrivers_ = std::make_unique<KnowledgeDrivers>(
      ChatKnowledgeDriverBuild{[] { return agents::deepSeekConfigStoreForThisProcess().read(); },
                               platformTokenProviderOf(*this)},
      [](const std::string&, KnowledgeDrivers::Driver) { return base::makeReadyFuture(); });
  const KnowledgeLibrarySource library =
      knowledgeLibrarySource(agents::DeepSeekConfigStore::processEnvironment());
  if (!knowledgeLibrary_) knowledgeLibrary_ = makeStudioKnowledgeLibrary();
  KnowledgeService::Functions functions;
  functions.projectRoot = [this] { return services_->projectState->projectPath.value(); };
  functions.manifest = [this] { return projectService().manifest.value(); };
  functions.backendId = [this] { return services_->agent ? services_->agent->backendId() : std::string(); };
  functions.driverFor = [drivers = knowledgeDrivers_.get()](std::string backendId) {
    return drivers->forBackend(std::move(backendId));
  };
  functions.library = [library, installed = knowledgeLibrary_.get()] {
    return recipeLibrary(library, installed->library());
  };
  knowledge_ = std::make_unique<KnowledgeService>(std::move(functions));
  mcpService_->setKnowledgeCorpusProvider([service = knowledge_.get()] { return service->corpus(); });
  if (!services_->agent) return;
  (void)knowledgeLibrary_->warm();
  mcpService_->setKnowledgeHandler(
      [service = knowledge_.get()](const std::string& question, agents::KnowledgeMode mode) {
        return service->ask(question, mode).then([](agents::KnowledgeOutcome outcome) {
          return std::optional<agents::KnowledgeOutcome>(std::move(outcome));
        });
      });
}

void TovikEditorPlugin::bindAgentBrowser_() {
  EmbeddedMcpService* service = mcpService_.get();
  const auto makeBrowser = [this, service] {
    auto browser = std::make_unique<BrowserControl>([this] { return services_->projectState->projectPath.value(); },
                                                    [service] { return service->previewSiteUrl(); });
    // The served site admits the studio's browsers by its cookie.
    browser->setPreviewCookie([service] { return service->previewSiteCookie(); });
    return browser;
  };
  agentBrowser_ = makeBrowser();
  mcpService_->setBrowser(agentBrowser_.get());
  // The whole-page and component captures have a browser of their own, so the agent's page is
  // never disturbed by them.
  componentBrowser_ = makeBrowser();
  agent_tools::BrowserSessionControl* component = componentBrowser_.get();
  const agent_tools::PreviewSessionHub* previews = &studioParts().previews();
  mcpService_->setPageCaptures(std::make_shared<ComponentBrowserCaptures>(*previews, component));
}

}  // namespace tovik::editor
