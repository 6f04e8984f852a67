/*
 * Holds the studio together: one process-wide plugin object owns the editor's services and wires
 * them to the agent, the tool server, the debug server and the shell. initialize() brings the
 * parts up in a fixed order, and from then on a change of the project path runs through
 * onProjectPathChanged_, which refreshes whatever depends on the open project. Most wiring is done
 * with closures that look a service up when they are called, so parts made later or replaced are
 * still found. cleanup() takes everything down once, in an order that lets unsaved work be written
 * first.
 */
#include "editor/core/host/tovik_editor_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "agent_tools/mcp/agent_tool_invoker.h"
#include "agent_tools/mcp/tool_handler_slots.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agents/http/deep_seek_build_origins.h"
#include "agents/interface/agent_cards.h"
#include "agents/interface/agent_interface.h"
#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/knowledge_traversal.h"
#include "agents/router/agent_backend_store.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_severity.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/descriptor_docs.h"
#include "app/build_settings/table_data.h"
#include "app/content/runtime_project_config.h"
#include "app/entry/studio_platform.h"
#include "app/plugins/plugin_manager.h"
#include "app/shell/app_shell_slots.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_wake_count.h"
#include "editor/builders/editor_header_data_builder.h"
#include "editor/core/agent_service/editor_screenshot_capture.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/chrome/editor_chrome_ambient.h"
#include "editor/core/chrome/host_slot.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/project_manifest_issues.h"
#include "editor/core/diagnostics/editor_diagnostics_services.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/host/agent_state_report.h"
#include "editor/core/host/chat_image_store.h"
#include "editor/core/host/launch_arguments.h"
#include "editor/core/host/studio_project_catalog.h"
#include "editor/core/host/unsaved_work_savers.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/platform/builds_session_hook.h"
#include "editor/core/platform/editor_platform.h"
#include "editor/core/platform/platform_sync_hook.h"
#include "editor/core/preview_data/guest_preview_bus.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/agent_design_tokens.h"
#include "editor/plugin/cloud_project_download.h"
#include "editor/plugin/widgets/ai_studio/studio_view_finder_hook.h"
#include "editor/plugin/component_browser_captures.h"
#include "editor/plugin/editor_data_loader.h"
#include "editor/plugin/editor_element_builders.h"
#include "editor/plugin/outdated_artifacts.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/plugin/project_control.h"
#include "editor/plugin/project_opening.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/screenshot_saver.h"
#include "editor/plugin/skills/bundled_skills.h"
#include "editor/plugin/skills/install_tovik_skills.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_exit_signal.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/plugin/studio_font_library_wiring.h"
#include "editor/plugin/studio_knowledge_library.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/built_in_preview_backends.h"
#include "editor/services/agent_diagnostics_handlers.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/browser/browser_control.h"
#include "editor/services/default_projects_folder.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "editor/services/editor_agent_tool_invoker.h"
#include "editor/services/editor_app_prefs.h"
#include "editor/services/editor_host_tool_schemas.h"
#include "editor/services/editor_locale.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/editor_window_title.h"
#include "editor/services/generation_launcher.h"
#include "editor/services/git/agent_git_tools.h"
#include "editor/services/git/git_service.h"
#include "git/session/git_session.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/services/knowledge/chat_knowledge_driver.h"
#include "editor/services/knowledge/knowledge_drivers.h"
#include "editor/services/knowledge/knowledge_library.h"
#include "editor/services/knowledge/knowledge_library_update.h"
#include "editor/services/knowledge/knowledge_service.h"
#include "editor/services/open_claims.h"
#include "editor/services/open_project_link.h"
#include "editor/services/project_builder_registry.h"
#include "editor/services/project_builds_session.h"
#include "editor/services/project_commands.h"
#include "editor/services/project_consent_gate.h"
#include "editor/services/project_diagnostics_sweeper.h"
#include "editor/services/project_handoff.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/services/version_history_session.h"
#include "editor/services/workspace_services.h"
#include "editor/services/workspace_vouch.h"
#include "editor/widgets/preview_panel/web_preview_surface.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "git/messages/commit_askers.h"
#include "git/messages/commit_message_service.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "project/manifest/project_manifest.h"
#include "project/pictures/background_image_fitter.h"
#include "project/templates/scaffold_plan.h"
#include "quillon/painting/font_registry.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace {

// The chat panels' workspace context for "studio.state": kind, title and lines, or null.
base::Json workspaceContextReport(const std::optional<agents::WorkspaceContext>& context) {
  // With no context the report is a JSON null, so the key still appears in the state.
  if (!context) return nullptr;
  base::Json report = base::Json::object();
  report["kind"] = context->kind;
  report["title"] = context->title;
  report["lines"] = context->lines;
  return report;
}

void editorPluginEndProcess(int code) {
  // _Exit does not flush the C streams either, so buffered log lines would be lost without this.
  std::fflush(nullptr);
  // _Exit runs no destructors, so what they would remove goes now.
  quillon::FontRegistry::removeTemporaryFolder();
  std::_Exit(code);
}

// The person's answer, as a turn of the agent's own.
// The signed-in account's access token for the agents' proxy calls, refreshed when it expired or
// was just refused.
agents::PlatformTokenProvider platformTokenProviderOf(TovikEditorPlugin& plugin) {
  // The closure keeps a reference to the plugin and asks for the platform at each call, so
  // building the provider does not yet create the cloud services. The plugin must outlive it,
  // which holds for the static object made by install().
  return [&plugin](const std::optional<std::string>& staleToken) {
    return plugin.platform().client().freshAccessToken(staleToken);
  };
}

// The approved download of the agent's cloud project, opened for the agent; a download that
// brings nothing fails, so the agent hears of it.
base::Future<void> downloadForAgent(TovikEditorPlugin& plugin, CloudProjectInfo project) {
  if (!plugin.platform().syncService()) throw std::runtime_error("the cloud is not reachable");
  // Just the id of the approved project is used. The full entry, with the organisation the
  // download needs, is looked up in a freshly loaded catalogue.
  base::Future<std::vector<platform::ProjectListItem>> loading = studioProjectCatalog(plugin);
  std::optional<platform::ProjectListItem> chosen;
  for (platform::ProjectListItem& item : co_await loading)
    if (item.id == project.id) chosen = std::move(item);
  // An entry without an organisation is reported in the same words as an unknown id.
  if (!chosen || !chosen->orgId) throw std::runtime_error("no cloud project with id " + project.id);
  base::Future<bool> downloaded =
      downloadStudioCloudProject(plugin, std::move(*chosen), ProjectOpenOrigin::agent);
  if (!co_await downloaded) throw std::runtime_error("the cloud project could not be downloaded");
}

}  // namespace

// completeEnv_ moves the opening hooks out of slots_, so slots_ has to be declared before
// services_: members are initialised in the order of their declaration, not of this list. The slot
// maker receives the plugin before its services exist; it may keep the reference but must not call
// anything that reaches services_.
TovikEditorPlugin::TovikEditorPlugin(EditorHostEnv env, const SlotMaker& slots)
    : slots_(slots ? slots(*this) : EditorHostSlots{}),
      services_(makeEditorServices(completeEnv_(std::move(env)))),
      windowManager_(std::make_unique<app::NoopProjectWindowManager>()),
      exitProcess_(editorPluginEndProcess) {
  registerBuiltInPreviewBackends();
}

// Takes the opening hooks from the slots and fills in a default for each one left empty. It runs
// while services_ is still being built, so the defaults capture this and read members when called,
// not here.
EditorHostEnv TovikEditorPlugin::completeEnv_(EditorHostEnv env) {
  env.openingHooks = std::move(slots_.openingHooks);
  ProjectOpeningHooks& hooks = env.openingHooks;
  if (!hooks.routerExists) hooks.routerExists = [] { return app::AppShellSlots::activeRouter != nullptr; };
  if (!hooks.navigate) {
    hooks.navigate = [](const std::string& path) {
      if (app::AppShellSlots::activeRouter)
        app::TovikNavigateFunction::navigateTo(*app::AppShellSlots::activeRouter, path);
    };
  }
  if (!hooks.print) hooks.print = printDiagnosticLine;
  if (!hooks.agent) hooks.agent = [this] { return services_->agent; };
  if (!hooks.indexEntries)
    hooks.indexEntries = [this] {
      // The project index belongs to workspace_, which initialize() makes late and not at all in
      // preview mode; until then the list is empty.
      return workspace_ ? workspace_->projectIndex().entries() : std::vector<ProjectIndexEntry>{};
    };
  if (!hooks.carryHomeConversation)
    hooks.carryHomeConversation = [this](const std::string& path) { return carryHomeConversation_(path); };
  // Handed over as a function because setProjectWindowManager can replace the manager; a stored
  // reference would then dangle.
  env.windowManager = [this]() -> app::ProjectWindowManager& { return *windowManager_; };
  env.announceAgentWorkspace = [this](std::string folder) { return announceAgentWorkspace(std::move(folder)); };
  return env;
}

TovikEditorPlugin::~TovikEditorPlugin() = default;

TovikEditorPlugin& TovikEditorPlugin::install(EditorHostEnv env, SlotMaker slots) {
  // A function-local static is built by the first call alone. Later calls return the same object
  // and their arguments have no effect.
  static TovikEditorPlugin plugin(std::move(env), slots);
  return plugin;
}

TovikEditorPlugin& TovikEditorPlugin::instance() {
  // Passes no slots, so a host that brings its own has to call install() before anything calls
  // instance(); otherwise the plugin already exists without them.
  return install(EditorHostEnv{.windowMessenger = app::StudioPlatform::toolkitMessenger()}, {});
}

ProjectService& TovikEditorPlugin::projectService() { return *services_->projectService; }
// May bring the git service into being. Code that must not do so, such as the cleanup, asks
// madeGitService() and tests it for null.
GitService& TovikEditorPlugin::gitService() { return services_->gitService(); }
EditorDiagnosticsServices& TovikEditorPlugin::diagnostics() { return *services_->diagnostics; }
ThemeLocaleSources& TovikEditorPlugin::themeSources() { return *services_->themeSources; }
AmbientRecipe TovikEditorPlugin::ambientRecipe() { return services_->ambientRecipe(); }
HomeSessionStore& TovikEditorPlugin::homeSessions() { return *services_->homeSessions; }
const std::shared_ptr<KeymapController>& TovikEditorPlugin::keymap() { return services_->keymap(); }
// Makes the cloud services on first use. Where that is unwanted, as in the header's revision
// label, madePlatform() is asked instead.
EditorPlatform& TovikEditorPlugin::platform() { return services_->platform(); }
const OpenClaims& TovikEditorPlugin::openClaims() { return *services_->openClaims; }
ProjectOpening& TovikEditorPlugin::projectOpening() { return *services_->projectOpening; }
ProjectTemplateRepository& TovikEditorPlugin::templateRepository() { return *services_->templateRepository; }
ProjectsDirectory& TovikEditorPlugin::projectsDirectory() { return *services_->projectsDirectory; }
ProjectScaffolding& TovikEditorPlugin::projectScaffolding() { return *services_->projectScaffolding; }
StudioBrandKits& TovikEditorPlugin::brandKits() { return *services_->brandKits; }
StudioFontLibraries& TovikEditorPlugin::fontLibraries() { return services_->fontLibraries(); }
ProjectConsentGate& TovikEditorPlugin::consentGate() { return *services_->consentGate; }
GenerationLauncher& TovikEditorPlugin::generationLauncher() { return *services_->generationLauncher; }
const std::shared_ptr<ChromeAssetLoader>& TovikEditorPlugin::chromeAssets() { return services_->chromeAssets; }
ChatImageStore& TovikEditorPlugin::chatImages() { return *services_->chatImages; }
const PlatformVersionHistorySync& TovikEditorPlugin::versionHistorySync() { return *services_->versionHistorySync; }
VersionHistorySession& TovikEditorPlugin::versionHistory() { return *services_->versionHistory; }
std::set<std::string> TovikEditorPlugin::projectKinds() { return services_->projectKinds(); }

std::shared_ptr<const analysis::BuilderRegistry> TovikEditorPlugin::effectiveRegistry() const {
  return services_->effectiveRegistry();
}

base::Future<std::vector<InstallableSkill>> TovikEditorPlugin::loadBundledAssetSkills() {
  return services_->loadBundledAssetSkills();
}

base::Future<void> TovikEditorPlugin::ensureProjectSkills(std::string projectFolder) {
  return services_->ensureProjectSkills(std::move(projectFolder));
}

void TovikEditorPlugin::detachStudioShell(const GuestInspectorBus* inspectorBus) {
  shellLink_.stateReport = nullptr;
  // The bus is compared first, so a shell that detaches late does not cut off the bus of the shell
  // that took its place.
  if (shellLink_.inspectorBus == inspectorBus) shellLink_.inspectorBus = nullptr;
}

void TovikEditorPlugin::registerWith() {
  // The manager shares ownership; the singleton outlives it as a function-local static.
  TovikEditorPlugin& plugin = instance();
  // This shared_ptr is built from an empty owner, so it has no reference count and dropping it
  // deletes nothing. For the same reason a weak_ptr made from it counts as expired at once.
  app::PluginManager::instance().registerPlugin(
      std::shared_ptr<TovikEditorPlugin>(std::shared_ptr<void>(), &plugin));
}

base::Future<bool> TovikEditorPlugin::ignoreIssue(analysis::TovikIssue issue, std::string reason) {
  return diagnostics().ignoreIssue(std::move(issue), std::move(reason));
}

// The order matters. The agent is wired before the tool service starts, since startToolService_
// binds its tools to it; the vocabulary comes before both servers, so the schema tool can describe
// the elements; the debug server follows the tool service, because it takes its preview functions
// from there. In preview mode the agent, the vocabulary, the servers, the workspace services and
// the update cycle are all left out.
base::Future<void> TovikEditorPlugin::initialize() {
  // Guest engines an earlier run of the studio left behind would hold their windows.
  base::Future<void> leftovers = preview_engine::EmbeddedQuillonEngine::shutdownAll();
  co_await leftovers;
  services_->projectHistory->load();
  if (!app::PluginManager::previewMode) wireAgent_();
  if (!app::PluginManager::previewMode) {
    base::Future<std::shared_ptr<const analysis::BuilderRegistry>> vocabulary =
        analysis::BuilderRegistryLoader::loadAutoDetect();
    services_->baseRegistry = co_await vocabulary;
    base::Future<void> translations = analysis::DescriptorDocs::ensureLoaded();
    co_await translations;
    // The registry gets a function, not a copy, so it reads the base vocabulary that was stored
    // just above. Without projectBuilders the load on the next line would return at once.
    services_->projectBuilders = std::make_unique<ProjectBuilderRegistry>([this] { return services_->baseRegistry; });
    (void)loadProjectVocabulary_(services_->projectState->projectPath.value());
  }
  if (!app::PluginManager::previewMode) {
    base::Future<void> tools = startToolService_();
    co_await tools;
  }
  if (DebugControlServer::enabled() && !app::PluginManager::previewMode) {
    base::Future<void> started = startDebugServer_();
    co_await started;
  }
  // Added after the servers are up, so a path change handled here finds mcpService_ and the
  // browsers already made.
  projectPathListener_ = services_->projectState->projectPath.addListener(
      [this] { onProjectPathChanged_(services_->projectState->projectPath.value()); });
  // A project that is already open by now is handed to the sweeper here, and to the window title
  // below.
  if (const std::optional<std::string>& path = services_->projectState->projectPath.value(); path && !path->empty()) {
    diagnostics().sweeper().watchProject(path);
    diagnostics().sweeper().scheduleSweep();
  }
  services_->windowTitle->update(services_->projectState->projectPath.value());
  (void)projectService();
  if (!app::PluginManager::previewMode) {
    // Made after the tool service, whose closures have to cope with a null workspace_ until this
    // point.
    workspace_ = std::make_unique<WorkspaceServices>(WorkspaceServices::Wiring{
        .history = services_->projectHistory.get(),
        .projectsDirectory = [this]() -> ProjectsDirectory& { return projectsDirectory(); },
        .openProjectFromLink =
            [this](const std::string& path) { (void)projectOpening().openProjectFromLink(path); },
        .referralLink = [this](const std::string& link) { return platform().takeReferralLink(link); },
        .cloudProjects = [this] { return studioCloudOnlyProjects(*this); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger()});
    workspace_->start();
    // Disposing of git goes through madeGitService(), so an update never starts the git service
    // merely to stop it. A required exit runs the full cleanup first and reads exitProcess_ when
    // that is done, so a later setProcessExit still counts.
    appUpdates_ = std::make_unique<StudioAppUpdates>(StudioAppUpdates::Hooks{
        .disposeGit = [this] { return services_->madeGitService() ? services_->madeGitService()->dispose() : base::makeReadyFuture(); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger(),
        .requiredExit = [this] { cleanup().then([this] { exitProcess_(0); }); }});
    (void)appUpdates_->init(StudioAppUpdates::storeManifestsBaseUrl(app::TableData::instance()));
    appUpdates_->startCycle();
  }
  // Comes after the path listener, which has to see the change when the launch project opens.
  openLaunchProject_();
  registerExitHandlers_();
}

// Finds the agent and connects it to the project path, the platform session and the billing views.
// It returns early when no agent is installed, and services_->agent then stays null, which the
// rest of the class tests for. The saved back end is restored first, so the connections below are
// made with the chosen one in place.
void TovikEditorPlugin::wireAgent_() {
  // The first registered agent is the router once one is installed.
  services_->agent = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  // The back end the user chose last time, before anything is handed to it.
  if (services_->agent) agents::restoreSavedBackend(*services_->agent, agents::defaultAgentBackendPath());
  if (!services_->agent) return;
  // A stream rather than a value, so the agent follows the project as it changes.
  services_->agent->setProjectPathStream(services_->projectState->projectPathStream());
  // Proxy mode signs its requests with the platform session; the token never leaves the call.
  services_->agent->setPlatformTokenProvider(platformTokenProviderOf(*this));
  watchAgentPhase_();
  // The proxy reports the balance with its answers; the billing views show it at once.
  agentBillingSubscription_ = services_->agent->billingStream().listen([this](const agents::AgentBillingPtr& billing) {
    // Both the message and its balance may be absent; the billing views keep their number then.
    if (billing && billing->balance) platform().billing().creditsReportedByProxy(*billing->balance);
  });
}

// Creates the watch once and points it at the current agent. A further call reuses the same watch
// and its wiring and just passes the agent again.
void TovikEditorPlugin::watchAgentPhase_() {
  if (!services_->agent) return;
  if (!phaseWatch_) {
    AgentPhaseWatch::Wiring wiring;
    wiring.sessions = [this]() -> HomeSessionStore& { return homeSessions(); };
    wiring.homeSessionId = [this] { return homeConversationOnScreen(); };
    wiring.homeVisible = [this] {
      // Without a product interface there is no homeVisible function, and the home conversation
      // counts as not visible.
      return productLink_.homeConversation.homeVisible && productLink_.homeConversation.homeVisible();
    };
    wiring.russianTexts = [] {
      return editor_ui::lookupEditorLocalizationsByName(editorLocale())->isRussian();
    };
    wiring.post = [this](const AgentFinishNotice& notice) {
      // productLink_ is read at the moment of the notice, because registerTovikBuilders may fill
      // it after this wiring. With no handler the notice is dropped.
      if (productLink_.postNotification) productLink_.postNotification(notice);
    };
    phaseWatch_ = std::make_unique<AgentPhaseWatch>(std::move(wiring));
  }
  phaseWatch_->watch(services_->agent);
}

// Starts the tool server and, if that works, binds every group of tools to it and connects the
// agent. The parts without an agent (diagnostics, git, project control, tokens, images, browser)
// are bound in any case; the provider, the invoker and the question card need one.
base::Future<void> TovikEditorPlugin::startToolService_() {
  // The tool server is for agents; a studio whose port cannot be bound still opens.
  mcpService_ = std::make_unique<EmbeddedMcpService>();
  // Read once, before the first wait, so the port and the announced workspace belong to the same
  // project.
  const std::optional<std::string> project = services_->projectState->projectPath.value();
  std::exception_ptr failure;
  try {
    base::Future<void> started =
        mcpService_->start(portForWorkspace(project), project, mcpInstanceRegistryPath());
    co_await started;
  } catch (...) {
    failure = std::current_exception();
  }
  // After a failed start mcpService_ stays set but has none of the handlers below. A null test on
  // it therefore tells that the object exists, not that the server is running.
  if (failure) {
    printDiagnosticLine("[embedded_mcp] The tool server did not start: " + base::exceptionText(failure));
    co_return;
  }
  // Right after the start, so the first tool call of an agent finds them.
  auto problems = std::make_shared<AgentDiagnosticsHandlers>(
      diagnostics(), [this] { return services_->projectState->projectPath.value(); });
  // The three handlers share one object, and their copies of the shared_ptr keep it alive as long
  // as the service holds them.
  mcpService_->diagnosticsHandler = [problems] { return problems->snapshot(); };
  mcpService_->diagnosticsFixHandler = [problems](const base::Json& args) { return problems->fix(args); };
  mcpService_->diagnosticsIgnoreHandler = [problems](const base::Json& args) {
    return problems->ignore(args);
  };
  bindAgentGit_();
  bindProjectControl_();
  bindDesignTokens_();
  // A file-independent step: image generation is bound to the service like the groups above it.
  bindImageGeneration_();
  // The schema tool describes the open project's own elements once its vocabulary is read.
  mcpService_->registry()->setElementCatalogue(effectiveRegistry());
  // The catalogue set above is replaced each time the project's vocabulary changes; without this
  // listener the schema tool would go on describing the elements of the start.
  if (services_->projectBuilders) {
    vocabularyListener_ = services_->projectBuilders->registry().addListener([this] {
      if (mcpService_ && mcpService_->registry())
        mcpService_->registry()->setElementCatalogue(effectiveRegistry());
    });
  }
  // The window with the preview held still for the shot, released even when the shot fails.
  mcpService_->editorScreenshotHandler = [this](double pixelRatio) {
    // Answers with no picture rather than failing when the service is gone.
    if (!mcpService_) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return captureEditorScreenshot(
        *mcpService_, [](std::optional<double> ratio) { return render::captureAppBoundary(ratio); },
        pixelRatio);
  };
  bindAgentBrowser_();
  bindKnowledge_();
  if (!services_->agent) co_return;
  // The coding agent reaches the server by its address; the token goes into its process's
  // environment only, so no project file ever holds it.
  services_->agent->setMcpConfigProvider([service = mcpService_.get()]() -> std::optional<agents::EditorMcpServer> {
    // The address is asked for at each call, and while the server has none the agent is told of no
    // server at all. The closure holds a bare pointer to the service, so runCleanup_ takes the
    // provider away before it stops the server.
    const std::optional<std::string> url = service->sseUrl();
    if (!url) return std::nullopt;
    return agents::EditorMcpServer{*url, service->token()};
  });
  // The in-process agents' calls: "tovik_" tools through the service, the host tools on the
  // open project's folder.
  EditorAgentToolInvoker::Functions functions;
  // The functions test mcpService_ at each call and answer with an empty result when it is
  // missing, which the caller gets as "no picture" or "no answer".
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
  // Shared because std::function needs a copyable closure; every copy then uses the same invoker.
  auto invoker = std::make_shared<const EditorAgentToolInvoker>(std::move(functions));
  services_->agent->setToolInvoker(
      [invoker](const std::string& name, const base::Json& args) { return invoker->invoke(name, args); });
  // Built anew for each request: the tools of the service first, then the host tools. With no
  // service the list still holds the host tools.
  services_->agent->setToolDefinitionsProvider([this] {
    base::Json definitions = mcpService_ ? mcpService_->toolDefinitions() : base::Json::array();
    for (base::Json& schema : editorHostToolSchemas()) definitions.push_back(std::move(schema));
    return definitions;
  });
  // Questions go on screen as the agent's own question card.
  std::weak_ptr<agents::AgentInterface> agent = services_->agent;
  mcpService_->setAskUserHandler([agent](const std::vector<agents::AskQuestion>& questions) {
    // The handler holds the agent weakly, so the service does not prolong its life past the
    // cleanup. With the agent gone the answer is false, meaning that no question was shown.
    std::shared_ptr<agents::AgentInterface> living = agent.lock();
    return living && living->showQuestion(questions);
  });
}

// Tries the guest engine's picture first and takes the whole window when that gives nothing.
// Without a ratio the guest is captured at 1.0 and the window at 2.0; a given ratio, say 1.5, is
// used for both. The answer is empty when neither has a picture.
base::Future<std::optional<std::vector<std::uint8_t>>> TovikEditorPlugin::previewPicture_(
    std::optional<double> ratio) {
  std::optional<std::vector<std::uint8_t>> bytes;
  if (mcpService_) {
    base::Future<std::optional<std::vector<std::uint8_t>>> guest =
        mcpService_->capturePreview(ratio.value_or(1.0));
    bytes = co_await guest;
  }
  // mcpService_ is tested again, since other work may have run while the first capture was
  // awaited.
  if (!bytes && mcpService_) {
    base::Future<std::optional<std::vector<std::uint8_t>>> window =
        mcpService_->captureEditor(ratio.value_or(2.0));
    bytes = co_await window;
  }
  co_return bytes;
}

// Makes the git tools for the agent and binds them to the tool service. The engine, the project
// path and the projects folder are passed as functions, so each is looked up when a tool needs it
// and the git service is not made here.
void TovikEditorPlugin::bindAgentGit_() {
  // Push, pull and clone wait for the person's answer on a card in the chat.
  AgentGitTools::NetworkConsent askConsent = [this](GitNetworkAct act, std::string path,
                                                    std::function<base::Future<void>()> action) {
    // Push and pull have their own question; whatever else comes is asked as a clone.
    const ProjectConsentAct asked = act == GitNetworkAct::push   ? ProjectConsentAct::push
                                    : act == GitNetworkAct::pull ? ProjectConsentAct::pull
                                                                 : ProjectConsentAct::clone;
    // The answer of ask() is wrapped as ready, so the tool call returns without waiting here, and
    // the action itself moves into the gate.
    return base::makeReadyFuture(consentGate().ask(asked, path, std::move(action)));
  };
  agentGit_ =
      std::make_shared<AgentGitTools>([this]() -> git::SidecarGitEngine& { return gitService().engine(); },
                                      [this] { return services_->projectState->projectPath.value(); },
                                      std::move(askConsent), [this] { return projectsDirectory().ensure(); });
  // Sign-in data is fetched from the git session for the given address at the time of use, and a
  // token that the tools obtain goes back into the same session.
  agentGit_->setCredentials(
      [this](std::string url) { return gitService().session().authFor(std::move(url)); });
  agentGit_->setTokenKeeper([this](std::string url, std::string token) {
    return gitService().session().keepToken(std::move(url), std::move(token));
  });
  // runCleanup_ resets agentGit_ while the service may still hold this handler. The weak pointer
  // lets the tools go then, and a later call gets an empty answer.
  std::weak_ptr<AgentGitTools> tools = agentGit_;
  mcpService_->setGitControlHandler([this, tools](const std::string& op, const base::Json& args) {
    std::shared_ptr<AgentGitTools> living = tools.lock();
    if (!living) return base::makeReadyFuture(std::optional<base::Json>());
    // The git window shows what an agent did without waiting for a file event.
    return living->call(op, args).then([this](std::optional<base::Json> answer) {
      // Refreshes after each operation, including those that just read, and skips it when no git
      // service was made.
      if (services_->madeGitService()) services_->madeGitService()->session().refresh();
      return answer;
    });
  });
}

// Gives the agent's project tools their access to opening, templates, consent and downloads. It
// runs inside startToolService_, before initialize() makes workspace_, so everything here is a
// function that looks its target up when called.
void TovikEditorPlugin::bindProjectControl_() {
  ProjectControl::Wiring wiring;
  wiring.opening = [this]() -> ProjectOpening& { return projectOpening(); };
  wiring.service = [this]() -> ProjectService& { return projectService(); };
  wiring.projectRoot = [this] { return services_->projectState->projectPath.value(); };
  wiring.templates = [this] { return templateRepository().list(); };
  // Null until the workspace services exist, and the tools have to accept that.
  wiring.index = [this]() -> ProjectIndex* { return workspace_ ? &workspace_->projectIndex() : nullptr; };
  wiring.ensureProjectsFolder = [this] { return projectsDirectory().ensure(); };
  wiring.gate = [this]() -> ProjectConsentGate& { return consentGate(); };
  wiring.scaffold = [this](std::string name, std::string templateId, ScaffoldOptions options) {
    return projectScaffolding().scaffoldProject(std::move(name), std::move(templateId), std::move(options));
  };
  // The hand-over waits for the frame after the approval, so the card shows its answer first.
  wiring.handOverCreated = [this](std::string folder, std::string name) {
    // The lambda is mutable so that it can move the two strings on; a const closure would copy
    // them.
    render::tovikAfterFrame([this, folder = std::move(folder), name = std::move(name)]() mutable {
      handOverCreatedProject_(std::move(folder), std::move(name));
    });
  };
  wiring.cloudCatalog = [this] { return studioCloudOnlyProjects(*this); };
  // The second argument is left unnamed and unused: the download works from the project's id
  // alone.
  wiring.download = [this](CloudProjectInfo project, std::string) -> base::Future<void> {
    return downloadForAgent(*this, std::move(project));
  };
  projectControl_ = std::make_unique<ProjectControl>(std::move(wiring));
  // The handler keeps a bare pointer, so projectControl_ must live as long as the service can call
  // it. The continuation merely wraps the answer in the optional that the service expects.
  mcpService_->setProjectControlHandler(
      [control = projectControl_.get()](const std::string& op, const base::Json& args) {
        return control->handle(op, args).then(
            [](base::Json answer) { return std::optional<base::Json>(std::move(answer)); });
      });
}

// Binds two tools: one reads the theme and string tokens, the other lists, creates and applies
// brand kits. Both build their wiring inside the call, so they see the controllers and the project
// of that moment.
void TovikEditorPlugin::bindDesignTokens_() {
  mcpService_->setTokensHandler([this]() -> base::Future<std::optional<base::Json>> {
    AgentDesignTokensWiring wiring;
    wiring.theme = themeSources().themeController();
    wiring.strings = themeSources().stringsController();
    wiring.layerPaths = [this](const std::string& mode) { return themeSources().themeLayerPaths(mode); };
    wiring.leaves = [this](std::optional<std::string> path) {
      return themeSources().themeFileLeaves(std::move(path));
    };
    return agentDesignTokens(std::move(wiring)).then([](base::Json answer) {
      return std::optional<base::Json>(std::move(answer));
    });
  });
  mcpService_->setBrandKitControlHandler([this](const std::string& op, const base::Json& args) {
    AgentBrandKitWiring wiring;
    wiring.options = [this] { return brandKits().options(); };
    wiring.create = [this](std::string name) { return brandKits().repository().create(std::move(name)); };
    wiring.projectRoot = [this] { return services_->projectState->projectPath.value(); };
    wiring.apply = [this](std::string id) { return brandKits().apply(std::move(id)); };
    // The wiring lives in the call's frame until its answer is ready.
    auto kept = std::make_shared<AgentBrandKitWiring>(std::move(wiring));
    // This function receives the wiring by reference, unlike agentDesignTokens above, which gets
    // it moved in. The continuation therefore captures kept, so the object is still there when the
    // answer arrives.
    return agentBrandKitControl(*kept, op, args).then([kept](base::Json answer) {
      return std::optional<base::Json>(std::move(answer));
    });
  });
}

void TovikEditorPlugin::handOverCreatedProject_(std::string folder, std::string name) {
  (void)handOffToProject(
      services_->agent, std::move(name),
      [this, folder]() -> base::Future<void> {
        // The conversation is carried over before the project opens, so it is already in the new
        // folder when the studio shows it. This lambda is a coroutine that reads folder from its
        // closure after the first wait, so the closure has to stay alive until the returned future
        // is done.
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
  // Reached after a completed opening; if that fails, the exception leaves here and the screen
  // does not change.
  projectOpening().showStudio();
}

// Sets up the service that answers questions from the knowledge library. The drivers and the
// library are made before the functions that point into them, and those hold bare pointers, so
// both members must outlive knowledge_. The corpus is offered even without an agent; the question
// tool is bound just when there is one.
void TovikEditorPlugin::bindKnowledge_() {
  knowledgeDrivers_ = std::make_unique<KnowledgeDrivers>(
      ChatKnowledgeDriverBuild{[] { return agents::deepSeekConfigStoreForThisProcess().read(); },
                               platformTokenProviderOf(*this)},
      [](const std::string&, KnowledgeDrivers::Driver) { return base::makeReadyFuture(); });
  // The source is worked out from the environment once and then captured by value, so a later
  // change of the environment has no effect on it.
  const KnowledgeLibrarySource library =
      knowledgeLibrarySource(agents::DeepSeekConfigStore::processEnvironment());
  // Kept if one was made earlier, so there is a single installed library per plugin.
  if (!knowledgeLibrary_) knowledgeLibrary_ = makeStudioKnowledgeLibrary();
  KnowledgeService::Functions functions;
  functions.projectRoot = [this] { return services_->projectState->projectPath.value(); };
  functions.manifest = [this] { return projectService().manifest.value(); };
  // Without an agent the back end's id is an empty string, not an error.
  functions.backendId = [this] { return services_->agent ? services_->agent->backendId() : std::string(); };
  functions.driverFor = [drivers = knowledgeDrivers_.get()](std::string backendId) {
    return drivers->forBackend(std::move(backendId));
  };
  functions.library = [library, installed = knowledgeLibrary_.get()] {
    return recipeLibrary(library, installed->library());
  };
  knowledge_ = std::make_unique<KnowledgeService>(std::move(functions));
  mcpService_->knowledgeCorpusProvider = [service = knowledge_.get()] { return service->corpus(); };
  if (!services_->agent) return;
  (void)knowledgeLibrary_->warm();
  mcpService_->setKnowledgeHandler(
      [service = knowledge_.get()](const std::string& question, agents::KnowledgeMode mode) {
        return service->ask(question, mode).then([](agents::KnowledgeOutcome outcome) {
          return std::optional<agents::KnowledgeOutcome>(std::move(outcome));
        });
      });
}

// Makes two browsers with the same settings and binds the agent's page tools to one and the
// capture tools to the other. Both ask for the project folder, the preview address and its cookie
// when they need them, so neither has to be rebuilt when the project changes.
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
  // The handlers hold bare pointers to the browsers and the service, so these members have to stay
  // in place while calls can come in. The cleanup closes the browsers but does not reset them.
  mcpService_->browserControlHandler = [browser = agentBrowser_.get()](const std::string& op,
                                                                       const base::Json& args) {
    return browser->handle(op, args);
  };
  // The whole-page and component captures have a browser of their own, so the agent's page is
  // never disturbed by them.
  componentBrowser_ = makeBrowser();
  // One operation shared by both capture handlers, each of which keeps its own copy of the
  // closure.
  const ComponentBrowserOperation component = [browser = componentBrowser_.get()](const std::string& op,
                                                                                  const base::Json& args) {
    return browser->handle(op, args);
  };
  mcpService_->screenshotPreviewFullPageHandler = [service, component](const base::Json& args) {
    return screenshotPreviewFullPage(*service, component, args);
  };
  mcpService_->previewComponentHandler = [service, component](const base::Json& args) {
    return previewComponentPage(*service, component, args);
  };
}

base::Future<void> TovikEditorPlugin::startDebugServer_() {
  // The server is tied to the loop of the calling thread, so this has to run on the studio's loop.
  debugServer_ = std::make_unique<DebugControlServer>(base::EventLoop::current());
  if (mcpService_) {
    // The guest engine's picture while the preview panel has one, else the studio window with the
    // preview held still.
    debugServer_->capturePreview = [this](std::optional<double> ratio) { return previewPicture_(ratio); };
    // Freezing answers a future that the caller can wait for; the release is started and not
    // waited for.
    debugServer_->freezePreview = [this] {
      return mcpService_ ? mcpService_->freezePreview() : base::makeReadyFuture();
    };
    debugServer_->unfreezePreview = [this] {
      if (mcpService_) (void)mcpService_->unfreezePreview();
    };
  }
  base::Future<void> started = debugServer_->start();
  co_await started;
  // Hooks are registered once the server has started; the preview functions above are set before
  // that.
  registerDebugHooks_();
}

// Registers the named questions that scripts can put to a running studio. Most hooks follow one
// pattern: run the action, if one is given, then answer with a text report. An unknown action is
// answered with a plain message rather than a failure, so the caller has to read the text to tell.
void TovikEditorPlugin::registerDebugHooks_() {
  // The website preview's page as shown, when a web view shows one.
  debugServer_->captureWebPreview = [](std::optional<double> pixelRatio) {
    return WebPreviewSurface::capture(pixelRatio.value_or(1.0));
  };
  // The account state; with "login" (an e-mail) and "password", first signs in as the sign-in
  // screen does and answers once that has ended.
  debugServer_->registerHook("platform.account", [this](const DebugControlServer::Parameters& parameters) {
    const auto login = parameters.find("login");
    const auto password = parameters.find("password");
    // With one of the two missing, no sign-in is tried and the present state is reported.
    if (login == parameters.end() || password == parameters.end())
      return base::makeReadyFuture(std::optional<std::string>(platform().accountReport()));
    // The result of the sign-in is not passed on as such; the account report shows what state it
    // led to.
    return platform().authCubit().login(login->second, password->second).then([this](bool) {
      return std::optional<std::string>(platform().accountReport());
    });
  });
  // The billing state; with "action", first runs that "billing:" action as the account views do.
  debugServer_->registerHook("platform.billing", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    // The action runs inside this condition: with none given the call is skipped, and a false
    // result means that the name was not recognised. The report below is taken right away, so work
    // that an action has merely started may not show in it yet.
    if (action != parameters.end() && !platform().runBillingAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a billing action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().billingReport()));
  });
  // The publications; with "action", first runs "unpublish:<project id>"; with "saveArtifact"
  // (a project id) and "path", saves that publication's first package there and says how it went.
  debugServer_->registerHook(
      "platform.publications", [this](const DebugControlServer::Parameters& parameters) {
        const auto action = parameters.find("action");
        // The action, if any, runs before the saving, so one request can do both.
        if (action != parameters.end() && !platform().runPublicationsAction(action->second))
          return base::makeReadyFuture(
              std::optional<std::string>("not a publications action: " + action->second));
        const auto save = parameters.find("saveArtifact");
        const auto path = parameters.find("path");
        // Both parameters are needed. The answer is then the outcome of the saving in place of the
        // publications report.
        if (save != parameters.end() && path != parameters.end())
          return platform().saveArtifact(save->second, path->second).then([](const std::string& outcome) {
            return std::optional<std::string>(outcome);
          });
        return base::makeReadyFuture(std::optional<std::string>(platform().publicationsReport()));
      });
  // The open project's cloud builds; with "action", first runs "start:<configuration>" or
  // "publish-content" as the builds window does.
  debugServer_->registerHook("platform.builds", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    // As with billing, the action runs inside the condition and the report follows without a wait.
    if (action != parameters.end() && !platform().runBuildsAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a builds action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().buildsReport()));
  });
  // The referral state; with "action", first runs that "referral." action.
  debugServer_->registerHook("platform.referral", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runReferralAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a referral action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().referralReport()));
  });
  // The self-update's state; with "action", first runs "check", "apply" (only with a build
  // ready) or "channel:<name>" as the build and update panels do.
  debugServer_->registerHook("app.update", [this](const DebugControlServer::Parameters& parameters) {
    // The debug server starts before initialize() makes the update cycle, and a request in between
    // gets this answer.
    if (!appUpdates_) return base::makeReadyFuture(std::optional<std::string>("no update cycle"));
    const auto action = parameters.find("action");
    if (action != parameters.end()) {
      const std::string& name = action->second;
      AppUpdateService* service = appUpdates_->service();
      // "check" and "apply" count just when they can run: without a service, or with no build
      // prepared, they fall through to the last branch and its message. A check is started and not
      // waited for, while a change of channel answers after it has ended.
      if (name == "check" && service) {
        (void)service->checkForUpdate();
      } else if (name == "apply" && service && service->prepared()) {
        appUpdates_->apply();
      } else if (name.rfind("channel:", 0) == 0) {
        // "channel:" has 8 characters, so "channel:beta" passes on "beta".
        return appUpdates_->changeChannel(name.substr(8)).then([this] {
          return std::optional<std::string>(appUpdates_->report());
        });
      } else {
        return base::makeReadyFuture(std::optional<std::string>("not an update action now: " + name));
      }
    }
    return base::makeReadyFuture(std::optional<std::string>(appUpdates_->report()));
  });
  // The open project's sync state; with "action", first runs one of the sync actions of
  // platform_sync_hook.h.
  debugServer_->registerHook("platform.sync", [this](const DebugControlServer::Parameters& parameters) {
    // The preview test comes first, so platform(), which would create the cloud services, is not
    // called in preview mode.
    EditorPlatformSyncService* service = app::PluginManager::previewMode ? nullptr : platform().syncService();
    if (!service) return base::makeReadyFuture(std::optional<std::string>("no sync service"));
    const auto action = parameters.find("action");
    PlatformSyncHookContext context{[this] { return services_->projectHistory->paths(); },
                                    [this] { return projectsDirectory().ensure(); }};
    return runPlatformSyncHook(*service, context,
                               action == parameters.end() ? std::nullopt : std::optional(action->second))
        .then([](const std::string& report) { return std::optional<std::string>(report); });
  });
  // The builds window's state; with "action", first runs one of its actions
  // (builds_session_hook.h).
  debugServer_->registerHook("builds.session", [this](const DebugControlServer::Parameters& parameters) {
    // The session is made on demand here, as it is for the builds window, and is null while there
    // is no cloud sync to build it on.
    ProjectBuildsSession* session = projectBuildsSession();
    if (!session) return base::makeReadyFuture(std::optional<std::string>("no builds session"));
    const auto action = parameters.find("action");
    return runBuildsSessionHook(*session, editor_ui::lookupEditorLocalizationsByName(editorLocale()),
                                action == parameters.end() ? std::nullopt : std::optional(action->second))
        .then([](const std::string& report) { return std::optional<std::string>(report); });
  });
  // The version history window's state; with "action", first runs "open" or "restore:<revision
  // id>" (asked and confirmed) as the window's buttons do.
  debugServer_->registerHook("platform.history", [this](const DebugControlServer::Parameters& parameters) {
    VersionHistorySession& history = versionHistory();
    // Starts out ready, so a request without an action takes the same path to the report as one
    // that waited for its work.
    base::Future<void> acted = base::makeReadyFuture();
    const auto action = parameters.find("action");
    if (action != parameters.end() && action->second == "open") {
      acted = history.open();
    } else if (action != parameters.end() && action->second.rfind("restore:", 0) == 0) {
      // "restore:" has 8 characters, and the rest is the revision's id. askRestore leaves a
      // pending question when the revision can be restored; with none pending there is nothing to
      // confirm, and confirmRestore is not called.
      history.askRestore(action->second.substr(8));
      if (!history.pending())
        return base::makeReadyFuture(std::optional<std::string>("no such revision to restore"));
      acted = history.confirmRestore();
    } else if (action != parameters.end()) {
      return base::makeReadyFuture(std::optional<std::string>("not a history action: " + action->second));
    }
    // The report is put together after the action has ended, so the outcome in it belongs to that
    // action. "current" is null when no revision is known as current.
    return acted.then([this] {
      const VersionHistorySession& shown = versionHistory();
      base::Json report = base::Json::object();
      report["linked"] = shown.isLinked();
      base::Json revisions = base::Json::array();
      for (const platform::RevisionSummary& revision : shown.revisions())
        revisions.push_back(revision.revisionId);
      report["revisions"] = revisions;
      report["current"] = shown.currentRevisionId() ? base::Json(*shown.currentRevisionId()) : base::Json();
      const RestoreOutcome outcome = shown.outcome();
      report["outcome"] = outcome == RestoreOutcome::restored ? "restored"
                          : outcome == RestoreOutcome::failed ? "failed"
                                                              : "none";
      return std::optional<std::string>(base::writeCompactJson(report));
    });
  });
  debugServer_->registerHook("editor.open", [this](const DebugControlServer::Parameters& parameters) {
    const auto found = parameters.find("path");
    // A missing parameter becomes an empty path and goes through the same opening, which decides
    // what to answer.
    const std::string path = found == parameters.end() ? std::string() : found->second;
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    return projectOpening().openProjectControl(std::move(arguments)).then([path](const base::Json& answer) {
      // The opening reports a refusal in its answer, not by an exception, so a text under "error"
      // is returned in place of "opened".
      if (answer.contains("error") && answer["error"].is_string())
        return std::optional<std::string>(answer["error"].get<std::string>());
      return std::optional<std::string>("opened " + path);
    });
  });
  debugServer_->registerHook("editor.link", [this](const DebugControlServer::Parameters& parameters) {
    const auto found = parameters.find("url");
    const std::string url = found == parameters.end() ? std::string() : found->second;
    const std::optional<std::string> path = openProjectPathFrom(url);
    // An address that is not an open-project link stops here and does not reach the opening.
    if (!path) return base::makeReadyFuture(std::optional<std::string>("not an open-project link: " + url));
    // "took" says that the link was handled; whether the project opened is not part of this
    // answer.
    return projectOpening().openProjectFromLink(*path).then(
        [url] { return std::optional<std::string>("took " + url); });
  });
  // How many frames the studio has drawn and whether one is asked for, and how often its loop has
  // woken from sleep: an idle studio draws none and rarely wakes.
  debugServer_->registerHook("studio.frames", [](const DebugControlServer::Parameters&) {
    base::Json answer = base::Json::object();
    answer["wakeups"] = base::loopWakeCount();
    // Without a widget binding the answer holds just the wake count, so a script should not rely
    // on the other keys.
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance()) {
      const quillon::Scheduler& scheduler = binding->scheduler();
      answer["frames"] = scheduler.frameCount();
      answer["repaintedPixels"] = binding->repaintedPixels();
      answer["scheduled"] = scheduler.hasScheduledFrame();
      answer["tickers"] = scheduler.transientCallbackCount();
    }
    return base::makeReadyFuture(std::optional<std::string>(answer.dump()));
  });
  // The keyed views on screen and where they are: scripts find a control and its place here.
  debugServer_->registerHook("studio.keys", [](const DebugControlServer::Parameters&) {
    return base::makeReadyFuture(std::optional<std::string>(keyedViewsReport()));
  });
  // "ui.find" over the whole window until the studio's own finder replaces it.
  registerViewFinderHook(*debugServer_, {});
  // "studio.state": what the studio shows, the fields of the shell's report, with the
  // agent back end's state under "agent".
  // Sends "text" to the agent as a chat message would, and "then", when given, right after it in
  // the same tick; answers at once, the turns go on.
  debugServer_->registerHook("agent.send", [this](const DebugControlServer::Parameters& parameters) {
    const auto text = parameters.find("text");
    if (!services_->agent || text == parameters.end() || text->second.empty())
      return base::makeReadyFuture(std::optional<std::string>("no agent or no text"));
    (void)services_->agent->sendMessage(text->second, std::nullopt);
    // Sent without waiting for the first message's turn. "sent" says no more than that the calls
    // were made; their futures are dropped.
    if (const auto then = parameters.find("then"); then != parameters.end() && !then->second.empty())
      (void)services_->agent->sendMessage(then->second, std::nullopt);
    return base::makeReadyFuture(std::optional<std::string>("sent"));
  });
  debugServer_->registerHook("studio.state", [this](const DebugControlServer::Parameters&) {
    // With no shell attached the report starts from an empty object, and the fields added below
    // are still answered.
    const std::string shown = shellLink_.stateReport ? shellLink_.stateReport() : std::string("{}");
    std::optional<base::Json> state = base::tryParseJson(shown);
    // A shell report that is no JSON object cannot take more fields, so it is returned as it came.
    if (!state || !state->is_object()) return base::makeReadyFuture(std::optional<std::string>(shown));
    if (productLink_.stateReport)
      if (std::optional<base::Json> product = base::tryParseJson(productLink_.stateReport());
          product && product->is_object())
        state->update(*product);
    (*state)["agent"] = agentStateReport(app::PluginManager::instance());
    (*state)["saveState"] = editorSaveStateName(services_->saveStatus->value());
    (*state)["imageGeneration"] = imageGenerationReport_();
    (*state)["workspaceContext"] = workspaceContextReport(services_->workspaceContext.value());
    (*state)["projectDataRevision"] = projectDataRevision_.value();
    // The shell's own "projectPath" has priority; the studio adds one just when it is absent, as
    // null if no project is open. The fields set above work the other way round: they replace
    // whatever the shell or the product reported under the same names.
    const std::optional<std::string>& open = services_->projectState->projectPath.value();
    if (!state->contains("projectPath"))
      (*state)["projectPath"] = open ? base::Json(*open) : base::Json(nullptr);
    return base::makeReadyFuture(std::optional<std::string>(base::writeCompactJson(*state)));
  });
  registerHomeDebugHooks_();
  // The product's hooks come last, after the studio's own are in place.
  if (slots_.registerProductDebugHooks) slots_.registerProductDebugHooks(*debugServer_);
}

// Moves the diagnostics over to another project: the old findings go first, then the manifest's
// problems are published at once, and the sweep that finds the rest is asked for last.
void TovikEditorPlugin::watchProjectForDiagnostics_(const std::optional<std::string>& path) {
  // The old project's findings would otherwise stay listed, and a fix or an ignore on one of
  // them could write into a file of the same name in the new project.
  diagnostics().hub().clearOrigin(analysis::IssueOrigin::analyzer);
  // A null or empty path means that no project is open; the list then stays cleared.
  if (path && !path->empty())
    diagnostics().hub().publish(analysis::IssueOrigin::analyzer, "project.json", projectManifestIssues(*path));
  diagnostics().sweeper().watchProject(path);
  diagnostics().sweeper().scheduleSweep();
}

// Reads the element vocabulary of a project and repeats the sweep that was held back meanwhile.
// The path is taken by value because the coroutine needs it after the wait, when the caller's
// string may be gone. Callers drop the future, so the check after the wait has to cope with a
// project that has changed since.
base::Future<void> TovikEditorPlugin::loadProjectVocabulary_(std::optional<std::string> path) {
  if (!services_->projectBuilders) co_return;
  base::Future<void> loaded = services_->projectBuilders->load(path);
  // If A is opened and then B before A's vocabulary is read, the call for A finds B as the current
  // path and asks for no sweep; the call for B does that itself. The pointers are tested again, as
  // they may have changed during the wait.
  co_await loaded;
  // A sweep asked for while the vocabulary loaded did not run: it is asked for again.
  if (path && !path->empty() && services_->projectBuilders && services_->projectBuilders->loadedRoot() == path &&
      services_->projectState->projectPath.value() == path && services_->diagnostics && services_->diagnostics->isSweeping())
    services_->diagnostics->sweeper().scheduleSweep();
}

// Brings everything that depends on the open project in line with the new path. It also runs when
// the project is closed, with none or an empty path: the old project's findings, drivers and page
// are still cleared then, while the steps that need a folder are skipped. Much of the work is
// started and not waited for.
void TovikEditorPlugin::onProjectPathChanged_(const std::optional<std::string>& path) {
  ++projectPathChanges_;
  if (mcpService_ && path && !path->empty()) mcpService_->updateWorkspace(*path);
  // An answerer may hold what it learnt of the old project.
  if (knowledgeDrivers_) (void)knowledgeDrivers_->reset();
  // The agents' page belongs to the project they were looking at.
  if (agentBrowser_) (void)agentBrowser_->close();
  // Comes before the vocabulary is loaded; a sweep that this call asks for too early is asked for
  // again when the load ends.
  watchProjectForDiagnostics_(path);
  services_->windowTitle->update(path);
  (void)loadProjectVocabulary_(path);
  // Storage may be absent, and closing a project does not overwrite the remembered one.
  if (const auto& storage = render::TovikRegister::defaultStorage; storage && path && !path->empty())
    (void)EditorAppPrefs(storage).setLastProjectRoot(*path);
  if (path && !path->empty()) {
    (void)ensureProjectSkills(*path);
    (void)prepareAgentWorkspace(*path);
  }
  ThemeLocaleSources& sources = themeSources();
  (void)sources.refreshLocaleSources();
  (void)sources.refreshThemeSources();
  ProjectService& service = projectService();
  // The manifest of a newly opened project arrives after its path; its theme and locales
  // sections decide the sources.
  if (!manifestListener_.active()) {
    // Added once and kept, since the project service stays the same object across projects; adding
    // it per change would refresh the sources several times for one manifest.
    manifestListener_ = service.manifest.addListener([this] {
      (void)themeSources().refreshLocaleSources();
      (void)themeSources().refreshThemeSources();
    });
  }
  // Ended before the new one is made, so a signal does not refresh the sources twice.
  projectDataSubscription_.cancel();
  projectDataSubscription_ = service.ambientChanges().listen([this](const ProjectSignal&) {
    (void)themeSources().refreshLocaleSources();
    (void)themeSources().refreshThemeSources();
    // The number itself has no meaning beyond being different from the last: raising it by one
    // tells its listeners that project data changed.
    projectDataRevision_.setValue(projectDataRevision_.value() + 1);
  });
  // Replaced like the subscription above. A change of assets rebuilds just the asset catalogue and
  // leaves the revision alone.
  projectFilesSubscription_.cancel();
  projectFilesSubscription_ = service.assetChanges().listen(
      [this](const InsertionOrderedSet&) { (void)themeSources().rebuildAssetCatalog(); });
}

// Opens the project that the window was started with, if there is one. The opening waits until a
// frame has been drawn, so a notice about a failure has a window to appear in.
void TovikEditorPlugin::openLaunchProject_() {
  const std::optional<std::string> launchPath = windowManager_->launchProjectPath();
  if (!launchPath || launchPath->empty()) return;
  render::tovikAfterFrame([this, path = *launchPath] {
    // The same project may have been opened by the time this runs; opening it again is skipped.
    if (services_->projectState->projectPath.value() == path) return;
    // A file named as the project: the person is told, in the window, why nothing opened.
    if (base::pathExists(path) && !base::isDirectory(path)) {
      // Chooses the notice's language here, from two built-in texts. A path that does not exist
      // passes this block and is left to openProjectControl.
      const bool russian = editorLocale() == "ru";
      printDiagnosticLine("[launch] не открыт " + path + ": это не папка");
      if (productLink_.postNotification)
        productLink_.postNotification({"launch-not-a-folder", russian ? "Это не папка" : "Not a folder",
                          russian ? "«" + path + "» — файл, а не папка. Откройте папку проекта."
                                  : "“" + path + "” is a file, not a folder. Open a project's folder instead.",
                          ""});
      return;
    }
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    // An error at this stage is printed to the log and not shown as a notice.
    projectOpening().openProjectControl(std::move(arguments)).then([this, path](const base::Json& answer) {
      if (answer.contains("error"))
        printDiagnosticLine("[launch] не открыт " + path + ": " + answer["error"].get<std::string>());
    });
  });
}

void TovikEditorPlugin::registerExitHandlers_() {
  // Runs once; a second call must not replace a handler that is already waiting for the signal.
  if (exitSignal_) return;
  // The signal leads to the same cleanup as the other ways out, and the process ends after it is
  // done, not before.
  exitSignal_ = std::make_unique<StudioExitSignal>(base::EventLoop::current(),
                                                   [this] { cleanup().then([this] { exitProcess_(0); }); });
}

void TovikEditorPlugin::setProcessExit(std::function<void(int)> exitProcess) {
  // An empty function brings back the default ending, so exitProcess_ can always be called without
  // a test.
  exitProcess_ = exitProcess ? std::move(exitProcess) : std::function<void(int)>(editorPluginEndProcess);
}

// Closing the window, an exit signal and a required update can each ask for the cleanup. The first
// call starts it and stores its future; later calls get that same future, so nothing is stopped
// twice.
base::Future<void> TovikEditorPlugin::cleanup() {
  if (!cleanupRun_) cleanupRun_ = runCleanup_();
  return *cleanupRun_;
}

// Stops the parts in order of dependence. Unsaved buffers are written first, then the agent ends
// before the tool server it calls, the debug server stays reachable until late, and the project
// state is saved before it is disposed of. Parts made on demand are stopped just if they exist.
base::Future<void> TovikEditorPlugin::runCleanup_() {
  // What is left to stop is the agent, the diagnostics sweeper, the tool service, the git
  // engine, the debug server and the project's state, whose pending save is written first.
  projectDataSubscription_.cancel();
  projectFilesSubscription_.cancel();
  // The agents' browser is killed first, so it cannot outlive a cleanup cut short.
  base::Future<void> browserClosed = agentBrowser_ ? agentBrowser_->close() : base::makeReadyFuture();
  // Both closings are started here and awaited further down, so they go on while the buffers are
  // being saved.
  base::Future<void> componentBrowserClosed =
      componentBrowser_ ? componentBrowser_->close() : base::makeReadyFuture();
  // Has to finish before the project state is written further down, since the editors may still
  // change that state while saving.
  base::Future<void> buffers = saveUnsavedWork_();
  co_await buffers;
  // The agent's processes and streams end while the debug server can still be asked about them.
  if (std::shared_ptr<agents::AgentInterface> agent = std::move(services_->agent)) {
    // The agent was moved out of services_, so other code finds none from now on. A failure to
    // stop is printed and the cleanup goes on, because the tool server and the unsaved state still
    // need their turn.
    try {
      base::Future<void> disposed = agent->dispose();
      co_await disposed;
      // The tool server stops next; the agent must not hand out its address afterwards.
      agent->setMcpConfigProvider({});
    } catch (...) {
      printDiagnosticLine("[exit] the agent did not stop cleanly: " +
                          base::exceptionText(std::current_exception()));
    }
  }
  // Asks for the made platform, so leaving the studio does not create the cloud services.
  if (services_->madePlatform()) services_->madePlatform()->close();
  // The sweeper's watch belongs to the loop, which ends before this process-wide object.
  if (services_->diagnostics) services_->diagnostics->stopSweeping();
  // The waiting for the browsers ends before the tool service stops, as they were given its
  // preview address and cookie.
  co_await browserClosed;
  co_await componentBrowserClosed;
  if (mcpService_) {
    base::Future<void> stopped = mcpService_->stop();
    co_await stopped;
  }
  if (services_->madeGitService()) {
    base::Future<void> gitDisposed = services_->madeGitService()->dispose();
    co_await gitDisposed;
  }
  std::exception_ptr failure;
  try {
    if (debugServer_) {
      base::Future<void> stopped = debugServer_->stop();
      co_await stopped;
      debugServer_.reset();
    }
    // The state delays its writes; one that is still pending would be lost at dispose() below.
    if (services_->projectState->savePending()) {
      base::Future<void> saved = services_->projectState->saveNow();
      co_await saved;
    }
  } catch (...) {
    // Kept and printed after the block, so a failure here does not prevent the releases that
    // follow.
    failure = std::current_exception();
  }
  if (failure) printDiagnosticLine("[exit] the project state was not saved: " + base::exceptionText(failure));
  services_->projectState->dispose();
  // The services' watches and timers belong to the event loop, which ends before this
  // process-wide object does.
  agentGit_.reset();
  services_->releaseLoopWork();
  exitSignal_.reset();
}

base::Future<void> TovikEditorPlugin::saveUnsavedWork_() {
  // Every open editor writes its dirty buffers (or keeps them in recovery files) and its scroll
  // position, before the project state below is saved.
  return UnsavedWorkSavers::shared().saveAll();
}

// Registers the studio's elements, host actions and assets with the render layer. The theme
// controllers are installed after the product interface, and the platform is touched last, when
// its storage is ready.
void TovikEditorPlugin::registerTovikBuilders() {
  render::TovikRegister::defaultRegister().addAllBuilders(elementBuilders());
  // The slot through which the studio's documents place the shell's native corners.
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<HostSlotBuilder>()});
  createImageGeneration_();
  // A process-wide slot that captures this, so it relies on the plugin living until the process
  // ends.
  ImageGenerationHostActions::handle = [this](quillon::BuildContext& context, std::string action) {
    return handleImageGenerationHostAction(context, std::move(action));
  };
  registerEditorChromeAssets(chromeAssets());
  if (slots_.registerProductInterface)
    if (std::optional<ProductWindowLink> product = slots_.registerProductInterface()) productLink_ = std::move(*product);
  // Works on the default storage, which therefore has to be set before this method is called for
  // the saved choices to be found.
  themeSources().installControllers(render::TovikRegister::defaultStorage);
  // The storage and the credential store are in place by now: the stored session restores.
  if (!app::PluginManager::previewMode) (void)platform();
}

void TovikEditorPlugin::registerChatPanel(std::shared_ptr<const ChatPanelModel> panel) {
  // The list holds the panels weakly, so registering does not keep one alive. The same panel may
  // be entered twice, once for each view that shows it.
  if (panel) services_->chatPanels.push_back(panel);
}

void TovikEditorPlugin::unregisterChatPanel(const ChatPanelModel* panel) {
  // One registration goes per call: a controller shown by two views stays while one remains.
  for (auto it = services_->chatPanels.begin(); it != services_->chatPanels.end(); ++it) {
    if (it->lock().get() != panel) continue;
    // Erasing invalidates the iterator, so the loop is left straight away.
    services_->chatPanels.erase(it);
    return;
  }
}

std::vector<std::shared_ptr<const ChatPanelModel>> TovikEditorPlugin::chatPanels() const {
  std::vector<std::shared_ptr<const ChatPanelModel>> live;
  // Panels that are gone are passed over but stay in the list, since this method is const and just
  // builds a copy of the live ones.
  for (const std::weak_ptr<const ChatPanelModel>& panel : services_->chatPanels)
    if (std::shared_ptr<const ChatPanelModel> shown = panel.lock()) live.push_back(std::move(shown));
  return live;
}

base::Future<std::optional<std::string>> TovikEditorPlugin::loadChromeMarkup(const std::string& name) {
  return chromeAssets()->loadMarkup(name);
}

// Makes the builds session on first success and returns the same one afterwards. A null answer is
// not remembered: when sync or the builds service is missing now, the next call tries again, so
// callers have to test the pointer each time.
ProjectBuildsSession* TovikEditorPlugin::projectBuildsSession() {
  if (buildsSession_) return buildsSession_.get();
  if (app::PluginManager::previewMode) return nullptr;
  EditorPlatform& cloud = platform();
  EditorPlatformSyncService* sync = cloud.syncService();
  if (!sync || !cloud.builds()) return nullptr;
  PlatformProjectBuildsSync view;
  // The manifest and the selected configuration come from the project service when asked, so the
  // session follows the open project without being rebuilt.
  view.manifest = [this] { return projectService().manifest.value(); };
  view.selectedConfigurationName = [this] { return projectService().selectedConfigurationName.value(); };
  // This closure and those below hold a bare pointer to the sync service, which has to live at
  // least as long as the session.
  view.isLinked = [sync] { return sync->linkedProjectId().has_value(); };
  view.servedDomains = [sync] { return sync->servedDomains(); };
  view.ownerUserId = [sync] { return sync->ownerUserId(); };
  view.canAddStoreConfiguration = [sync] { return sync->canAddStoreConfiguration(); };
  view.addStoreConfiguration = [sync] { return sync->addStoreConfiguration(); };
  view.refreshOwner = [sync] { return sync->refreshOwner(); };
  view.refreshServedDomains = [sync] { return sync->refreshServedDomains(); };
  view.restampRuntimeRequirement = [sync] { return sync->restampRuntimeRequirement(false); };
  // The process's one registry, which the publications screen's downloads share.
  buildsSession_ = std::make_unique<ProjectBuildsSession>(
      std::move(view), *cloud.builds(), cloud.transfers(), [](std::string proposedName) {
        // The proposed name's extension is put back if the user leaves it out, as
        // chooseSaveLocation does for any name.
        return chooseSaveLocation(std::move(proposedName), portalSaveDialog("Save build", nullptr));
      });
  return buildsSession_.get();
}

// Collects what the editor's elements need and builds them. Things that are made later, such as
// the builds session, the update cycle or the inspector bus, are passed as functions that may
// answer null; the project service is passed as a pointer and is therefore in place from the
// start.
std::vector<render::TovikElementBuilderPtr> TovikEditorPlugin::elementBuilders() {
  EditorElementServices services;
  services.fileSystem = LocalEditorFileSystem::shared();
  services.projectState = services_->projectState.get();
  services.lastAnalysis = services_->lastAnalysis;
  services.projectService = &projectService();
  services.versionHistory = [this] { return &versionHistory(); };
  services.projectBuilds = [this] { return projectBuildsSession(); };
  services.gitSession = [this] { return &gitService().session(); };
  services.diagnosticsHub = [this] { return &diagnostics().hub(); };
  services.designSystem = [this] { return &themeSources().designSystem(); };
  services.inspectorBus = [this] { return shellLink_.inspectorBus; };
  services.appUpdates = [this] { return appUpdates_.get(); };
  services.mcpService = [this] { return mcpService(); };
  services.studioHost = this;
  services.inspector.registry = [this] { return effectiveRegistry(); };
  services.inspector.themeColors = [this] {
    InspectorThemeColors colours;
    // No catalogue gives an empty list. "colors." has 7 characters, so "colors.primary" is listed
    // as "primary", and tokens of other groups are left out.
    if (const auto catalog = themeSources().themeCatalogSnapshot())
      for (const auto& [path, token] : catalog->tokens.entries())
        if (path.starts_with("colors.")) colours.emplace_back(path.substr(7), token.value);
    return colours;
  };
  services.inspector.variables = [this] {
    // Without an inspector bus, before a shell attaches or after it has gone, the list is empty.
    return shellLink_.inspectorBus ? shellLink_.inspectorBus->variables() : std::vector<InspectorVarRow>{};
  };
  services.codeAnalysis.registry = [this] { return effectiveRegistry(); };
  services.codeAnalysis.themeCatalog = [this] { return themeSources().themeCatalogSnapshot(); };
  services.codeAnalysis.fontCatalog = [this] { return themeSources().fontCatalogSnapshot(); };
  services.codeAnalysis.assetCatalog = [this] { return themeSources().assetCatalogSnapshot(); };
  services.codeAnalysis.projectKinds = [this] { return projectKinds(); };
  // The header shows the code editor's save state as the native top bar does.
  EditorHeaderSources header;
  std::shared_ptr<EditorSaveStatus> status = saveStatus();
  // The closure keeps the status alive; the list of changes on the next line holds just its
  // address.
  header.saveState = [status] { return std::string(editorSaveStateName(status->value())); };
  header.changes.push_back(status.get());
  // The label of the last sync; the cloud group is made on first use, after the builders.
  header.revisionLabel = [this]() -> std::string {
    // Uses madePlatform(), because merely showing the header must not create the cloud services.
    // Until they exist the label is empty.
    EditorPlatformSyncService* sync = services_->madePlatform() ? services_->madePlatform()->syncService() : nullptr;
    return sync ? sync->state().value().revisionLabel.value_or("") : std::string();
  };
  header.revisionChanges = [this]() -> quillon::Listenable* {
    // Null while there is no sync service, so the header has nothing to listen to then and has to
    // ask again later.
    EditorPlatformSyncService* sync = services_->madePlatform() ? services_->madePlatform()->syncService() : nullptr;
    return sync ? &sync->stateChanges() : nullptr;
  };
  // header is a local, so this pointer is good just until editorElementBuilders returns.
  services.headerSources = &header;
  return editorElementBuilders(services);
}

void TovikEditorPlugin::setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager) {
  // Null puts the no-op manager in place, so windowManager_ is never null and its users need no
  // test. The old manager is destroyed here, and references to it end with it.
  windowManager_ = manager ? std::move(manager) : std::make_unique<app::NoopProjectWindowManager>();
}

std::optional<std::string> TovikEditorPlugin::mockDirectory() const {
  const std::optional<std::string>& path = services_->projectState->projectPath.value();
  if (!path || path->empty()) return std::nullopt;
  // For the project "/home/a/shop" this is "/home/a/shop/.tovik/http_mocks". The folder is named
  // without a check that it exists.
  return *path + "/.tovik/http_mocks";
}

// Gives the app shell its way into the editor as a set of functions, all but one of which capture
// this.
app::StudioEditorLink TovikEditorPlugin::studioLink() {
  app::StudioEditorLink link;
  link.pickProjectPath = pickWindowProjectPath;
  link.installWindowManager = [this](std::unique_ptr<app::ProjectWindowManager> manager) {
    setProjectWindowManager(std::move(manager));
  };
  link.mockDirectory = [this] { return base::makeReadyFuture(mockDirectory()); };
  link.shutdown = [this] {
    // The shell expects this call to return when the work is done, so it starts the cleanup and
    // then runs the event loop itself until the future is ready.
    base::Future<void> done = cleanup();
    base::EventLoop& loop = base::EventLoop::current();
    // Bounded: a save that never ends must not keep a closed window's process alive.
    for (int turn = 0; turn < 400 && !done.isReady(); ++turn) {
      // The timer ends each run of the loop after 5 ms so that the future can be looked at again.
      // 400 turns of 5 ms come to about 2 seconds, plus whatever time the handlers take in
      // between.
      loop.startTimer(std::chrono::milliseconds(5), [&loop] { loop.stop(); });
      loop.run();
    }
  };
  return link;
}

}  // namespace tovik::editor
