#include "editor/core/host/tovik_editor_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "agent_tools/mcp/agent_tool_invoker.h"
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
#include "editor/core/debug/debug_text_contrast.h"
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
#include "editor/services/projects_folder_access.h"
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
  if (!context) return nullptr;
  base::Json report = base::Json::object();
  report["kind"] = context->kind;
  report["title"] = context->title;
  report["lines"] = context->lines;
  return report;
}

void editorPluginEndProcess(int code) {
  std::fflush(nullptr);
  // _Exit runs no destructors, so what they would remove goes now.
  quillon::FontRegistry::removeTemporaryFolder();
  std::_Exit(code);
}

// The person's answer, as a turn of the agent's own.
base::Future<void> deliverConsentOutcome(std::shared_ptr<agents::AgentInterface> agent, std::string text) {
  std::exception_ptr failure;
  try {
    base::Future<void> sent = agent->sendSystemTurn(text, text);
    co_await sent;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    printDiagnosticLine("[generation] consent outcome did not reach the agent: " +
                        base::exceptionText(failure));
}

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
  if (!plugin.platform().syncService()) throw std::runtime_error("the cloud is not reachable");
  base::Future<std::vector<platform::ProjectListItem>> loading = studioProjectCatalog(plugin);
  std::optional<platform::ProjectListItem> chosen;
  for (platform::ProjectListItem& item : co_await loading)
    if (item.id == project.id) chosen = std::move(item);
  if (!chosen || !chosen->orgId) throw std::runtime_error("no cloud project with id " + project.id);
  base::Future<bool> downloaded =
      downloadStudioCloudProject(plugin, std::move(*chosen), ProjectOpenOrigin::agent);
  if (!co_await downloaded) throw std::runtime_error("the cloud project could not be downloaded");
}

}  // namespace

TovikEditorPlugin::TovikEditorPlugin()
    : projectHistory_(std::make_unique<ProjectHistory>()),
      projectState_(std::make_unique<EditorProjectState>(*projectHistory_)),
      openingHooks_(std::make_unique<ProjectOpeningHooks>()),
      saveStatus_(std::make_shared<EditorSaveStatus>()),
      windowManager_(std::make_unique<app::NoopProjectWindowManager>()),
      windowTitle_(std::make_unique<EditorWindowTitle>(app::StudioPlatform::toolkitMessenger())),
      exitProcess_(editorPluginEndProcess) {
  projectHistory_->load();
  // The renderer reads the open project's files unless the program gave it a loader of its own.
  if (!render::TovikRegister::defaultDataLoader) {
    render::TovikRegister::defaultDataLoader =
        std::make_shared<EditorDataLoader>([this] { return projectState_->projectPath.value(); });
  }
  registerBuiltInPreviewBackends();
}

TovikEditorPlugin::~TovikEditorPlugin() = default;

TovikEditorPlugin& TovikEditorPlugin::instance() {
  static TovikEditorPlugin plugin;
  return plugin;
}

void TovikEditorPlugin::registerWith() {
  // The manager shares ownership; the singleton outlives it as a function-local static.
  TovikEditorPlugin& plugin = instance();
  app::PluginManager::instance().registerPlugin(
      std::shared_ptr<TovikEditorPlugin>(std::shared_ptr<void>(), &plugin));
}

GitService& TovikEditorPlugin::gitService() {
  if (!gitService_) {
    gitService_ =
        std::make_unique<GitService>(*projectState_, &projectService(),
                                     [this]() -> std::optional<AmbientRecipe> { return ambientRecipe(); });
    // Messages are proposed by the back end the chat has selected, the coding agent without one.
    gitService_->session().setCommitMessages(std::make_shared<git::CommitMessageService>(
        [this] { return agent_ ? agent_->backendId() : std::string("claude"); },
        [this](std::string backendId) {
          return git::buildCommitAsker(std::move(backendId), platformTokenProviderOf(*this));
        }));
    // The author the user gave once serves every repository without its own.
    auto prefs = []() -> std::shared_ptr<EditorAppPrefs> {
      const auto& storage = render::TovikRegister::defaultStorage;
      return storage ? std::make_shared<EditorAppPrefs>(storage) : nullptr;
    };
    GitAuthorStore authors;
    authors.read = [prefs]() -> base::Future<std::optional<GitIdentity>> {
      const std::shared_ptr<EditorAppPrefs> stored = prefs();
      if (!stored) co_return std::nullopt;
      auto name = stored->gitAuthorName();
      std::string who = co_await name;
      auto email = stored->gitAuthorEmail();
      std::string address = co_await email;
      co_return GitIdentity{std::move(who), std::move(address)};
    };
    authors.write = [prefs](const GitIdentity& identity) {
      if (const std::shared_ptr<EditorAppPrefs> stored = prefs()) {
        (void)stored->setGitAuthorName(identity.name);
        (void)stored->setGitAuthorEmail(identity.email);
      }
    };
    // The signed-in account's address is offered; its name is the user's to give.
    authors.suggested = [this]() -> std::optional<GitIdentity> {
      const platform::AccountState& account = platform().authCubit().state();
      if (account.status != platform::AccountStatus::signedIn || !account.email || account.email->empty())
        return std::nullopt;
      return GitIdentity{"", *account.email};
    };
    gitService_->setAuthorStore(std::move(authors));
  }
  return *gitService_;
}

AmbientRecipe TovikEditorPlugin::ambientRecipe() {
  ThemeLocaleSources& sources = themeSources();
  AmbientRecipe recipe;
  recipe.themeDocuments = ThemeLocaleSources::baseThemeDocuments();
  recipe.themeLayers = sources.themeSourceLayers();
  recipe.stringSources = sources.stringsSources();
  if (const auto& theme = sources.themeController()) recipe.themeMode = theme->effectiveMode();
  if (const auto& strings = sources.stringsController()) recipe.locale = strings->effectiveLocale();
  recipe.fallbackLocale = sources.fallbackLocale();
  return recipe;
}

ProjectService& TovikEditorPlugin::projectService() {
  if (!projectService_) projectService_ = std::make_unique<ProjectService>(*projectState_);
  return *projectService_;
}

EditorDiagnosticsServices& TovikEditorPlugin::diagnostics() {
  if (!diagnostics_) {
    diagnostics_ =
        std::make_unique<EditorDiagnosticsServices>([this] { return projectState_->projectPath.value(); });
    diagnostics_->setSweepRegistry([this] { return effectiveRegistry(); });
    diagnostics_->setSweepRegistryRoot([this]() -> std::optional<std::string> {
      // Without a vocabulary of the project's own, the studio's serves every project.
      if (!projectBuilders_) return projectState_->projectPath.value();
      return projectBuilders_->loadedRoot();
    });
    diagnostics_->setAnalyzerInputs(editorAnalyzerInputs_());
    outdatedArtifacts_ = std::make_unique<OutdatedArtifacts>(
        [this](std::string root) { return fontLibraries().outdatedVendored(std::move(root)); });
    diagnostics_->setOutdatedVendored(
        [this](std::string root) -> base::Future<std::vector<VendoredArtifactStatus>> {
          if (!outdatedArtifacts_) return base::makeReadyFuture(std::vector<VendoredArtifactStatus>{});
          return outdatedArtifacts_->forFolder(std::move(root));
        });
  }
  return *diagnostics_;
}

analysis::AnalyzerCollaborators TovikEditorPlugin::editorAnalyzerInputs_() {
  analysis::AnalyzerCollaborators inputs;
  inputs.themeCatalog = [this] { return themeSources().themeCatalogSnapshot(); };
  inputs.assetCatalog = [this] { return themeSources().assetCatalogSnapshot(); };
  inputs.fontCatalog = [this] { return themeSources().fontCatalogSnapshot(); };
  inputs.projectKinds = [this] { return projectKinds(); };
  return inputs;
}

std::set<std::string> TovikEditorPlugin::projectKinds() {
  const std::vector<std::string> kinds = projectOpening().projectKinds();
  return std::set<std::string>(kinds.begin(), kinds.end());
}

base::Future<bool> TovikEditorPlugin::ignoreIssue(analysis::TovikIssue issue, std::string reason) {
  return diagnostics().ignoreIssue(std::move(issue), std::move(reason));
}

ThemeLocaleSources& TovikEditorPlugin::themeSources() {
  if (themeSources_) return *themeSources_;
  ThemeLocaleSourcesContext context;
  context.projectRoot = [this] { return projectState_->projectPath.value(); };
  context.manifest = [this] { return projectService().manifest.value(); };
  context.selectedConfiguration = [this]() -> std::optional<project::BuildConfiguration> {
    const project::BuildConfiguration* selected = projectService().selectedConfiguration();
    return selected ? std::optional<project::BuildConfiguration>(*selected) : std::nullopt;
  };
  context.files = LocalEditorFileSystem::shared();
  // A changed catalogue sweeps the project again.
  context.dataLoader = std::make_shared<EditorDataLoader>(context.projectRoot);
  context.scheduleSweep = [this] { diagnostics().sweeper().scheduleSweep(); };
  context.kitOptions = [this] { return brandKits().options(); };
  context.appliedKitName = [this] { return brandKits().appliedKitName(); };
  context.isAppliedKitStale = [this] { return brandKits().isStale(); };
  themeSources_ = std::make_unique<ThemeLocaleSources>(std::move(context));
  return *themeSources_;
}

HomeSessionStore& TovikEditorPlugin::homeSessions() {
  if (!homeSessions_) {
    homeSessions_ = std::make_unique<HomeSessionStore>();
    (void)homeSessions_->load();
  }
  return *homeSessions_;
}

const std::shared_ptr<KeymapController>& TovikEditorPlugin::keymap() {
  if (!keymap_) keymap_ = std::make_shared<KeymapController>(render::TovikRegister::defaultStorage);
  return keymap_;
}

const OpenClaims& TovikEditorPlugin::openClaims() {
  if (!openClaims_) openClaims_ = std::make_unique<OpenClaims>();
  return *openClaims_;
}

ProjectOpening& TovikEditorPlugin::projectOpening() {
  if (!projectOpening_) {
    projectOpening_ = std::make_unique<ProjectOpening>(
        *projectState_, projectService(), *projectHistory_,
        [this]() -> app::ProjectWindowManager& { return *windowManager_; }, openClaims(), *openingHooks_);
  }
  return *projectOpening_;
}

ProjectTemplateRepository& TovikEditorPlugin::templateRepository() {
  if (!templateRepository_) {
    templateRepository_ = std::make_unique<ProjectTemplateRepository>(
        render::tovikContentBundle(), ChromeAssetLoader::installedAssetKeys,
        app::RuntimeProjectConfig::projectRoot());
  }
  return *templateRepository_;
}

ProjectsDirectory& TovikEditorPlugin::projectsDirectory() {
  if (!projectsDirectory_) {
    const std::shared_ptr<LocalEditorFileSystem> files = LocalEditorFileSystem::shared();
    projectsDirectory_ = std::make_unique<ProjectsDirectory>(
        []() -> std::shared_ptr<EditorAppPrefs> {
          const auto& storage = render::TovikRegister::defaultStorage;
          return storage ? std::make_shared<EditorAppPrefs>(storage) : nullptr;
        },
        [] { return base::makeReadyFuture(defaultProjectsFolder()); },
        [files](const std::string& path) { return files->createDirectory(path); },
        [files] { return files->pickDirectory(); });
  }
  return *projectsDirectory_;
}

std::shared_ptr<const analysis::BuilderRegistry> TovikEditorPlugin::effectiveRegistry() const {
  if (projectBuilders_ && projectBuilders_->registry().value()) return projectBuilders_->registry().value();
  return baseRegistry_;
}

StudioBrandKits& TovikEditorPlugin::brandKits() {
  if (brandKits_) return *brandKits_;
  const std::shared_ptr<LocalEditorFileSystem> files = LocalEditorFileSystem::shared();
  brandKits_ = std::make_unique<StudioBrandKits>(StudioBrandKits::Wiring{
      .files = files,
      .projectRoot = [this] { return projectState_->projectPath.value(); },
      .appliedUid = [this]() -> std::optional<std::string> {
        const std::optional<project::ProjectManifest>& manifest = projectService().manifest.value();
        return manifest && manifest->brandKit ? std::optional<std::string>(manifest->brandKit->uid)
                                              : std::nullopt;
      },
      .defaultProjectsFolder = [] { return defaultProjectsFolder(); },
      .createKitProject = [files](project::ScaffoldPlan plan, std::string folder) -> base::Future<void> {
        // The commands stay alive until the creation ends: it goes on after the first await.
        ProjectCommands commands(files, ProjectCommands::rootBundleLoader());
        base::Future<project::ProjectManifest> created = commands.createProject(std::move(plan), folder);
        co_await created;
      },
      .reloadProject = [this]() -> base::Future<void> {
        base::Future<void> reloaded = projectService().reload();
        co_await reloaded;
        base::Future<void> themes = themeSources().refreshThemeSources();
        co_await themes;
      }});
  return *brandKits_;
}

StudioFontLibraries& TovikEditorPlugin::fontLibraries() {
  if (!fontLibraries_) fontLibraries_ = makeStudioFontLibraries(brandKits().repository());
  return *fontLibraries_;
}

ProjectScaffolding& TovikEditorPlugin::projectScaffolding() {
  if (!projectScaffolding_) {
    projectScaffolding_ = std::make_unique<ProjectScaffolding>(
        templateRepository(), projectsDirectory(), *projectState_, projectService(),
        LocalEditorFileSystem::shared(), ProjectCommands::rootBundleLoader(),
        [this](std::string folder) { return ensureProjectSkills(std::move(folder)); }, editorLocale);
  }
  return *projectScaffolding_;
}

void TovikEditorPlugin::setOpeningHooks(ProjectOpeningHooks hooks) {
  *openingHooks_ = std::move(hooks);
  if (!openingHooks_->routerExists)
    openingHooks_->routerExists = [] { return app::AppShellSlots::activeRouter != nullptr; };
  if (!openingHooks_->navigate) {
    openingHooks_->navigate = [](const std::string& path) {
      if (app::AppShellSlots::activeRouter)
        app::TovikNavigateFunction::navigateTo(*app::AppShellSlots::activeRouter, path);
    };
  }
  if (!openingHooks_->print) openingHooks_->print = printDiagnosticLine;
  if (!openingHooks_->agent) openingHooks_->agent = [this] { return agent_; };
  if (!openingHooks_->indexEntries)
    openingHooks_->indexEntries = [this] {
      return workspace_ ? workspace_->projectIndex().entries() : std::vector<ProjectIndexEntry>{};
    };
  if (!openingHooks_->carryHomeConversation)
    openingHooks_->carryHomeConversation = [this](const std::string& path) {
      return carryHomeConversation_(path);
    };
  projectOpening_.reset();
}

base::Future<void> TovikEditorPlugin::initialize() {
  // Guest engines an earlier run of the studio left behind would hold their windows.
  base::Future<void> leftovers = preview_engine::EmbeddedQuillonEngine::shutdownAll();
  co_await leftovers;
  projectHistory_->load();
  if (!app::PluginManager::previewMode) wireAgent_();
  if (!app::PluginManager::previewMode) {
    base::Future<std::shared_ptr<const analysis::BuilderRegistry>> vocabulary =
        analysis::BuilderRegistryLoader::loadAutoDetect();
    baseRegistry_ = co_await vocabulary;
    base::Future<void> translations = analysis::DescriptorDocs::ensureLoaded();
    co_await translations;
    projectBuilders_ = std::make_unique<ProjectBuilderRegistry>([this] { return baseRegistry_; });
    (void)loadProjectVocabulary_(projectState_->projectPath.value());
  }
  if (!app::PluginManager::previewMode) {
    base::Future<void> tools = startToolService_();
    co_await tools;
  }
  if (DebugControlServer::enabled() && !app::PluginManager::previewMode) {
    base::Future<void> started = startDebugServer_();
    co_await started;
  }
  projectPathListener_ = projectState_->projectPath.addListener(
      [this] { onProjectPathChanged_(projectState_->projectPath.value()); });
  if (const std::optional<std::string>& path = projectState_->projectPath.value(); path && !path->empty()) {
    diagnostics().sweeper().watchProject(path);
    diagnostics().sweeper().scheduleSweep();
  }
  windowTitle_->update(projectState_->projectPath.value());
  (void)projectService();
  if (!app::PluginManager::previewMode) {
    workspace_ = std::make_unique<WorkspaceServices>(WorkspaceServices::Wiring{
        .history = projectHistory_.get(),
        .projectsDirectory = [this]() -> ProjectsDirectory& { return projectsDirectory(); },
        .openProjectFromLink =
            [this](const std::string& path) { (void)projectOpening().openProjectFromLink(path); },
        .referralLink = [this](const std::string& link) { return platform().takeReferralLink(link); },
        .cloudProjects = [this] { return studioCloudOnlyProjects(*this); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger()});
    workspace_->start();
    appUpdates_ = std::make_unique<StudioAppUpdates>(StudioAppUpdates::Hooks{
        .disposeGit = [this] { return gitService_ ? gitService_->dispose() : base::makeReadyFuture(); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger(),
        .requiredExit = [this] { cleanup().then([this] { exitProcess_(0); }); }});
    (void)appUpdates_->init(StudioAppUpdates::storeManifestsBaseUrl(app::TableData::instance()));
    appUpdates_->startCycle();
  }
  openLaunchProject_();
  registerExitHandlers_();
}

void TovikEditorPlugin::wireAgent_() {
  // The first registered agent is the router once one is installed.
  agent_ = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  // The back end the user chose last time, before anything is handed to it.
  if (agent_) agents::restoreSavedBackend(*agent_, agents::defaultAgentBackendPath());
  if (!agent_) return;
  agent_->setProjectPathStream(projectState_->projectPathStream());
  // Proxy mode signs its requests with the platform session; the token never leaves the call.
  agent_->setPlatformTokenProvider(platformTokenProviderOf(*this));
  watchAgentPhase_();
  // The proxy reports the balance with its answers; the billing views show it at once.
  agentBillingSubscription_ = agent_->billingStream().listen([this](const agents::AgentBillingPtr& billing) {
    if (billing && billing->balance) platform().billing().creditsReportedByProxy(*billing->balance);
  });
}

void TovikEditorPlugin::watchAgentPhase_() {
  if (!agent_) return;
  if (!phaseWatch_) {
    AgentPhaseWatch::Wiring wiring;
    wiring.sessions = [this]() -> HomeSessionStore& { return homeSessions(); };
    wiring.homeSessionId = [this] { return homeConversationOnScreen(); };
    wiring.homeVisible = [this] {
      return homeConversationLink.homeVisible && homeConversationLink.homeVisible();
    };
    wiring.russianTexts = [] {
      return editor_ui::lookupEditorLocalizationsByName(editorLocale())->isRussian();
    };
    wiring.post = [this](const AgentFinishNotice& notice) {
      if (postNotification) postNotification(notice);
    };
    phaseWatch_ = std::make_unique<AgentPhaseWatch>(std::move(wiring));
  }
  phaseWatch_->watch(agent_);
}

base::Future<void> TovikEditorPlugin::startToolService_() {
  // The tool server is for agents; a studio whose port cannot be bound still opens.
  mcpService_ = std::make_unique<EmbeddedMcpService>();
  const std::optional<std::string> project = projectState_->projectPath.value();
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
      diagnostics(), [this] { return projectState_->projectPath.value(); });
  mcpService_->setDiagnosticsHandlers([problems] { return problems->snapshot(); },
                                      [problems](const base::Json& args) { return problems->fix(args); },
                                      [problems](const base::Json& args) { return problems->ignore(args); });
  bindAgentGit_();
  bindProjectControl_();
  bindDesignTokens_();
  bindImageGeneration_();
  // The schema tool describes the open project's own elements once its vocabulary is read.
  mcpService_->registry()->setElementCatalogue(effectiveRegistry());
  if (projectBuilders_) {
    vocabularyListener_ = projectBuilders_->registry().addListener([this] {
      if (mcpService_ && mcpService_->registry())
        mcpService_->registry()->setElementCatalogue(effectiveRegistry());
    });
  }
  // The window with the preview held still for the shot, released even when the shot fails.
  mcpService_->setEditorScreenshotHandler([this](double pixelRatio) {
    if (!mcpService_) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return captureEditorScreenshot(
        *mcpService_, [](std::optional<double> ratio) { return render::captureAppBoundary(ratio); },
        pixelRatio);
  });
  bindAgentBrowser_();
  bindKnowledge_();
  if (!agent_) co_return;
  // The coding agent reaches the server by its address; the token goes into its process's
  // environment only, so no project file ever holds it.
  agent_->setMcpConfigProvider([service = mcpService_.get()]() -> std::optional<agents::EditorMcpServer> {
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
  auto invoker = std::make_shared<const EditorAgentToolInvoker>(std::move(functions));
  agent_->setToolInvoker(
      [invoker](const std::string& name, const base::Json& args) { return invoker->invoke(name, args); });
  agent_->setToolDefinitionsProvider([this] {
    base::Json definitions = mcpService_ ? mcpService_->toolDefinitions() : base::Json::array();
    for (base::Json& schema : editorHostToolSchemas()) definitions.push_back(std::move(schema));
    return definitions;
  });
  // Questions go on screen as the agent's own question card.
  std::weak_ptr<agents::AgentInterface> agent = agent_;
  mcpService_->setAskUserHandler([agent](const std::vector<agents::AskQuestion>& questions) {
    std::shared_ptr<agents::AgentInterface> living = agent.lock();
    return living && living->showQuestion(questions);
  });
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikEditorPlugin::previewPicture_(
    std::optional<double> ratio) {
  std::optional<std::vector<std::uint8_t>> bytes;
  if (mcpService_) {
    base::Future<std::optional<std::vector<std::uint8_t>>> guest =
        mcpService_->capturePreview(ratio.value_or(1.0));
    bytes = co_await guest;
  }
  if (!bytes && mcpService_) {
    base::Future<std::optional<std::vector<std::uint8_t>>> window =
        mcpService_->captureEditor(ratio.value_or(2.0));
    bytes = co_await window;
  }
  co_return bytes;
}

ProjectConsentGate& TovikEditorPlugin::consentGate() {
  if (consentGate_) return *consentGate_;
  ProjectConsentGate::Hooks hooks;
  hooks.deliverOutcome = [this](const std::string& text) {
    if (agent_) (void)deliverConsentOutcome(agent_, text);
  };
  hooks.showCard = [this](const agents::AgentProjectConsent& card) {
    return agent_ && agent_->showProjectConsent(card);
  };
  hooks.lockCard = [this](const std::string& id, bool approved) {
    if (agent_) agent_->lockProjectConsent(id, approved);
  };
  consentGate_ = std::make_unique<ProjectConsentGate>(std::move(hooks));
  return *consentGate_;
}

void TovikEditorPlugin::bindAgentGit_() {
  // Push, pull and clone wait for the person's answer on a card in the chat.
  AgentGitTools::NetworkConsent askConsent = [this](GitNetworkAct act, std::string path,
                                                    std::function<base::Future<void>()> action) {
    const ProjectConsentAct asked = act == GitNetworkAct::push   ? ProjectConsentAct::push
                                    : act == GitNetworkAct::pull ? ProjectConsentAct::pull
                                                                 : ProjectConsentAct::clone;
    return base::makeReadyFuture(consentGate().ask(asked, path, std::move(action)));
  };
  agentGit_ =
      std::make_shared<AgentGitTools>([this]() -> git::SidecarGitEngine& { return gitService().engine(); },
                                      [this] { return projectState_->projectPath.value(); },
                                      std::move(askConsent), [this] { return projectsDirectory().ensure(); });
  agentGit_->setCredentials(
      [this](std::string url) { return gitService().session().authFor(std::move(url)); });
  agentGit_->setTokenKeeper([this](std::string url, std::string token) {
    return gitService().session().keepToken(std::move(url), std::move(token));
  });
  std::weak_ptr<AgentGitTools> tools = agentGit_;
  mcpService_->setGitControlHandler([this, tools](const std::string& op, const base::Json& args) {
    std::shared_ptr<AgentGitTools> living = tools.lock();
    if (!living) return base::makeReadyFuture(std::optional<base::Json>());
    // The git window shows what an agent did without waiting for a file event.
    return living->call(op, args).then([this](std::optional<base::Json> answer) {
      if (gitService_) gitService_->session().refresh();
      return answer;
    });
  });
}

void TovikEditorPlugin::bindProjectControl_() {
  ProjectControl::Wiring wiring;
  wiring.opening = [this]() -> ProjectOpening& { return projectOpening(); };
  wiring.service = [this]() -> ProjectService& { return projectService(); };
  wiring.projectRoot = [this] { return projectState_->projectPath.value(); };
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
  wiring.cloudCatalog = [this] { return studioCloudOnlyProjects(*this); };
  wiring.download = [this](CloudProjectInfo project, std::string) -> base::Future<void> {
    return downloadForAgent(*this, std::move(project));
  };
  projectControl_ = std::make_unique<ProjectControl>(std::move(wiring));
  mcpService_->setProjectControlHandler(
      [control = projectControl_.get()](const std::string& op, const base::Json& args) {
        return control->handle(op, args).then(
            [](base::Json answer) { return std::optional<base::Json>(std::move(answer)); });
      });
}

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
    wiring.projectRoot = [this] { return projectState_->projectPath.value(); };
    wiring.apply = [this](std::string id) { return brandKits().apply(std::move(id)); };
    // The wiring lives in the call's frame until its answer is ready.
    auto kept = std::make_shared<AgentBrandKitWiring>(std::move(wiring));
    return agentBrandKitControl(*kept, op, args).then([kept](base::Json answer) {
      return std::optional<base::Json>(std::move(answer));
    });
  });
}

void TovikEditorPlugin::handOverCreatedProject_(std::string folder, std::string name) {
  (void)handOffToProject(
      agent_, std::move(name),
      [this, folder]() -> base::Future<void> {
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
  functions.projectRoot = [this] { return projectState_->projectPath.value(); };
  functions.manifest = [this] { return projectService().manifest.value(); };
  functions.backendId = [this] { return agent_ ? agent_->backendId() : std::string(); };
  functions.driverFor = [drivers = knowledgeDrivers_.get()](std::string backendId) {
    return drivers->forBackend(std::move(backendId));
  };
  functions.library = [library, installed = knowledgeLibrary_.get()] {
    return recipeLibrary(library, installed->library());
  };
  knowledge_ = std::make_unique<KnowledgeService>(std::move(functions));
  mcpService_->setKnowledgeCorpusProvider([service = knowledge_.get()] { return service->corpus(); });
  if (!agent_) return;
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
    auto browser = std::make_unique<BrowserControl>([this] { return projectState_->projectPath.value(); },
                                                    [service] { return service->previewSiteUrl(); });
    // The served site admits the studio's browsers by its cookie.
    browser->setPreviewCookie([service] { return service->previewSiteCookie(); });
    return browser;
  };
  agentBrowser_ = makeBrowser();
  mcpService_->setBrowserControlHandler(
      [browser = agentBrowser_.get()](const std::string& op, const base::Json& args) {
        return browser->handle(op, args);
      });
  // The whole-page and component captures have a browser of their own, so the agent's page is
  // never disturbed by them.
  componentBrowser_ = makeBrowser();
  const ComponentBrowserOperation component = [browser = componentBrowser_.get()](const std::string& op,
                                                                                  const base::Json& args) {
    return browser->handle(op, args);
  };
  mcpService_->setFullPageCaptureHandler([service, component](const base::Json& args) {
    return screenshotPreviewFullPage(*service, component, args);
  });
  mcpService_->setComponentPreviewHandler([service, component](const base::Json& args) {
    return previewComponentPage(*service, component, args);
  });
}

base::Future<void> TovikEditorPlugin::startDebugServer_() {
  debugServer_ = std::make_unique<DebugControlServer>(base::EventLoop::current());
  if (mcpService_) {
    // The guest engine's picture while the preview panel has one, else the studio window with the
    // preview held still.
    debugServer_->capturePreview = [this](std::optional<double> ratio) { return previewPicture_(ratio); };
    debugServer_->freezePreview = [this] {
      return mcpService_ ? mcpService_->freezePreview() : base::makeReadyFuture();
    };
    debugServer_->unfreezePreview = [this] {
      if (mcpService_) (void)mcpService_->unfreezePreview();
    };
  }
  base::Future<void> started = debugServer_->start();
  co_await started;
  registerDebugHooks_();
}

EditorPlatform& TovikEditorPlugin::platform() {
  if (!platform_) {
    platform_ = EditorPlatform::create(EditorPlatform::resolvePlatformApiUrl(app::TableData::instance()));
    platform_->attachProject([this] { return projectState_->projectPath.value(); },
                             projectState_->projectPath);
    platform_->syncService()->setRegistryProvider([this] { return effectiveRegistry(); });
    platform_->syncService()->setManifestSaver(
        [this](project::ProjectManifest manifest) { return projectService().save(std::move(manifest)); });
    projectsFolderAccess_ = followProjectsFolderAccess(projectsDirectory(), platform_->storageAccess());
  }
  return *platform_;
}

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
    if (login == parameters.end() || password == parameters.end())
      return base::makeReadyFuture(std::optional<std::string>(platform().accountReport()));
    return platform().authCubit().login(login->second, password->second).then([this](bool) {
      return std::optional<std::string>(platform().accountReport());
    });
  });
  // The billing state; with "action", first runs that "billing:" action as the account views do.
  debugServer_->registerHook("platform.billing", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runBillingAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a billing action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().billingReport()));
  });
  // The publications; with "action", first runs "unpublish:<project id>"; with "saveArtifact"
  // (a project id) and "path", saves that publication's first package there and says how it went.
  debugServer_->registerHook(
      "platform.publications", [this](const DebugControlServer::Parameters& parameters) {
        const auto action = parameters.find("action");
        if (action != parameters.end() && !platform().runPublicationsAction(action->second))
          return base::makeReadyFuture(
              std::optional<std::string>("not a publications action: " + action->second));
        const auto save = parameters.find("saveArtifact");
        const auto path = parameters.find("path");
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
    if (!appUpdates_) return base::makeReadyFuture(std::optional<std::string>("no update cycle"));
    const auto action = parameters.find("action");
    if (action != parameters.end()) {
      const std::string& name = action->second;
      AppUpdateService* service = appUpdates_->service();
      if (name == "check" && service) {
        (void)service->checkForUpdate();
      } else if (name == "apply" && service && service->prepared()) {
        appUpdates_->apply();
      } else if (name.rfind("channel:", 0) == 0) {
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
    EditorPlatformSyncService* service = app::PluginManager::previewMode ? nullptr : platform().syncService();
    if (!service) return base::makeReadyFuture(std::optional<std::string>("no sync service"));
    const auto action = parameters.find("action");
    PlatformSyncHookContext context{[this] { return projectHistory_->paths(); },
                                    [this] { return projectsDirectory().ensure(); }};
    return runPlatformSyncHook(*service, context,
                               action == parameters.end() ? std::nullopt : std::optional(action->second))
        .then([](const std::string& report) { return std::optional<std::string>(report); });
  });
  // The builds window's state; with "action", first runs one of its actions
  // (builds_session_hook.h).
  debugServer_->registerHook("builds.session", [this](const DebugControlServer::Parameters& parameters) {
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
    base::Future<void> acted = base::makeReadyFuture();
    const auto action = parameters.find("action");
    if (action != parameters.end() && action->second == "open") {
      acted = history.open();
    } else if (action != parameters.end() && action->second.rfind("restore:", 0) == 0) {
      history.askRestore(action->second.substr(8));
      if (!history.pending())
        return base::makeReadyFuture(std::optional<std::string>("no such revision to restore"));
      acted = history.confirmRestore();
    } else if (action != parameters.end()) {
      return base::makeReadyFuture(std::optional<std::string>("not a history action: " + action->second));
    }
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
    const std::string path = found == parameters.end() ? std::string() : found->second;
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    return projectOpening().openProjectControl(std::move(arguments)).then([path](const base::Json& answer) {
      if (answer.contains("error") && answer["error"].is_string())
        return std::optional<std::string>(answer["error"].get<std::string>());
      return std::optional<std::string>("opened " + path);
    });
  });
  debugServer_->registerHook("editor.link", [this](const DebugControlServer::Parameters& parameters) {
    const auto found = parameters.find("url");
    const std::string url = found == parameters.end() ? std::string() : found->second;
    const std::optional<std::string> path = openProjectPathFrom(url);
    if (!path) return base::makeReadyFuture(std::optional<std::string>("not an open-project link: " + url));
    return projectOpening().openProjectFromLink(*path).then(
        [url] { return std::optional<std::string>("took " + url); });
  });
  // How many frames the studio has drawn and whether one is asked for, and how often its loop has
  // woken from sleep: an idle studio draws none and rarely wakes.
  debugServer_->registerHook("studio.frames", [](const DebugControlServer::Parameters&) {
    base::Json answer = base::Json::object();
    answer["wakeups"] = base::loopWakeCount();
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
  // The texts of the window as last painted that fall below their contrast ratio.
  debugServer_->registerHook("studio.contrast", [](const DebugControlServer::Parameters&) {
    return base::makeReadyFuture(std::optional<std::string>(windowTextContrastReport()));
  });
  // "ui.find" over the whole window until the studio's own finder replaces it.
  registerViewFinderHook(*debugServer_, {});
  // "studio.state": what the studio shows, the fields named at `studioStateReport`, with the
  // agent back end's state under "agent".
  // Sends "text" to the agent as a chat message would, and "then", when given, right after it in
  // the same tick; answers at once, the turns go on.
  debugServer_->registerHook("agent.send", [this](const DebugControlServer::Parameters& parameters) {
    const auto text = parameters.find("text");
    if (!agent_ || text == parameters.end() || text->second.empty())
      return base::makeReadyFuture(std::optional<std::string>("no agent or no text"));
    (void)agent_->sendMessage(text->second, std::nullopt);
    if (const auto then = parameters.find("then"); then != parameters.end() && !then->second.empty())
      (void)agent_->sendMessage(then->second, std::nullopt);
    return base::makeReadyFuture(std::optional<std::string>("sent"));
  });
  debugServer_->registerHook("studio.state", [this](const DebugControlServer::Parameters&) {
    const std::string shown = studioStateReport ? studioStateReport() : std::string("{}");
    std::optional<base::Json> state = base::tryParseJson(shown);
    if (!state || !state->is_object()) return base::makeReadyFuture(std::optional<std::string>(shown));
    if (productStateReport)
      if (std::optional<base::Json> product = base::tryParseJson(productStateReport());
          product && product->is_object())
        state->update(*product);
    (*state)["agent"] = agentStateReport(app::PluginManager::instance());
    (*state)["saveState"] = editorSaveStateName(saveStatus_->value());
    (*state)["imageGeneration"] = imageGenerationReport_();
    (*state)["workspaceContext"] = workspaceContextReport(workspaceContext_.value());
    (*state)["projectDataRevision"] = projectDataRevision_.value();
    const std::optional<std::string>& open = projectState_->projectPath.value();
    if (!state->contains("projectPath"))
      (*state)["projectPath"] = open ? base::Json(*open) : base::Json(nullptr);
    return base::makeReadyFuture(std::optional<std::string>(base::writeCompactJson(*state)));
  });
  registerHomeDebugHooks_();
  if (registerProductDebugHooks) registerProductDebugHooks(*debugServer_);
}

void TovikEditorPlugin::watchProjectForDiagnostics_(const std::optional<std::string>& path) {
  // The old project's findings would otherwise stay listed, and a fix or an ignore on one of
  // them could write into a file of the same name in the new project.
  diagnostics().hub().clearOrigin(analysis::IssueOrigin::analyzer);
  if (path && !path->empty())
    diagnostics().hub().publish(analysis::IssueOrigin::analyzer, "project.json", projectManifestIssues(*path));
  diagnostics().sweeper().watchProject(path);
  diagnostics().sweeper().scheduleSweep();
}

base::Future<void> TovikEditorPlugin::loadProjectVocabulary_(std::optional<std::string> path) {
  if (!projectBuilders_) co_return;
  base::Future<void> loaded = projectBuilders_->load(path);
  co_await loaded;
  // A sweep asked for while the vocabulary loaded did not run: it is asked for again.
  if (path && !path->empty() && projectBuilders_ && projectBuilders_->loadedRoot() == path &&
      projectState_->projectPath.value() == path && diagnostics_ && diagnostics_->isSweeping())
    diagnostics_->sweeper().scheduleSweep();
}

void TovikEditorPlugin::onProjectPathChanged_(const std::optional<std::string>& path) {
  ++projectPathChanges_;
  if (mcpService_ && path && !path->empty()) mcpService_->updateWorkspace(*path);
  // An answerer may hold what it learnt of the old project.
  if (knowledgeDrivers_) (void)knowledgeDrivers_->reset();
  // The agents' page belongs to the project they were looking at.
  if (agentBrowser_) (void)agentBrowser_->close();
  watchProjectForDiagnostics_(path);
  windowTitle_->update(path);
  (void)loadProjectVocabulary_(path);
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
    manifestListener_ = service.manifest.addListener([this] {
      (void)themeSources().refreshLocaleSources();
      (void)themeSources().refreshThemeSources();
    });
  }
  projectDataSubscription_.cancel();
  projectDataSubscription_ = service.ambientChanges().listen([this](const ProjectSignal&) {
    (void)themeSources().refreshLocaleSources();
    (void)themeSources().refreshThemeSources();
    projectDataRevision_.setValue(projectDataRevision_.value() + 1);
  });
  projectFilesSubscription_.cancel();
  projectFilesSubscription_ = service.assetChanges().listen(
      [this](const InsertionOrderedSet&) { (void)themeSources().rebuildAssetCatalog(); });
}

base::Future<std::vector<InstallableSkill>> TovikEditorPlugin::loadBundledAssetSkills() {
  if (bundledSkills_) co_return *bundledSkills_;
  std::vector<InstallableSkill> skills;
  try {
    base::Future<std::vector<std::string>> keys = ChromeAssetLoader::installedAssetKeys();
    std::vector<std::string> assetKeys = co_await keys;
    base::Future<std::vector<InstallableSkill>> read = bundledSkillsFrom(
        std::move(assetKeys), app::RuntimeProjectConfig::projectRoot() + "/skills",
        [](const std::string& key) { return render::tovikContentBundle()->loadString(key); });
    skills = co_await read;
  } catch (...) {
    skills.clear();
  }
  // A second call made while the first was reading keeps the first answer.
  if (!bundledSkills_) bundledSkills_ = std::move(skills);
  co_return *bundledSkills_;
}

base::Future<void> TovikEditorPlugin::ensureProjectSkills(std::string projectFolder) {
  try {
    base::Future<std::vector<InstallableSkill>> loaded = loadBundledAssetSkills();
    const std::vector<InstallableSkill> skills = co_await loaded;
    installTovikSkills(projectFolder, skills);
  } catch (...) {
    // The skills never keep a project from opening.
  }
}

void TovikEditorPlugin::openLaunchProject_() {
  const std::optional<std::string> launchPath = windowManager_->launchProjectPath();
  if (!launchPath || launchPath->empty()) return;
  render::tovikAfterFrame([this, path = *launchPath] {
    if (projectState_->projectPath.value() == path) return;
    // A file named as the project: the person is told, in the window, why nothing opened.
    if (base::pathExists(path) && !base::isDirectory(path)) {
      const auto texts = editor_ui::lookupEditorLocalizationsByName(editorLocale() == "ru" ? "ru" : "en");
      printDiagnosticLine("[launch] не открыт " + path + ": это не папка");
      if (postNotification)
        postNotification({"launch-not-a-folder", texts->launchNotAFolderTitle(), texts->launchNotAFolderDetail(path), ""});
      return;
    }
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    projectOpening().openProjectControl(std::move(arguments)).then([this, path](const base::Json& answer) {
      if (answer.contains("error"))
        printDiagnosticLine("[launch] не открыт " + path + ": " + answer["error"].get<std::string>());
    });
  });
}

void TovikEditorPlugin::registerExitHandlers_() {
  if (exitSignal_) return;
  exitSignal_ = std::make_unique<StudioExitSignal>(base::EventLoop::current(),
                                                   [this] { cleanup().then([this] { exitProcess_(0); }); });
}

void TovikEditorPlugin::setProcessExit(std::function<void(int)> exitProcess) {
  exitProcess_ = exitProcess ? std::move(exitProcess) : std::function<void(int)>(editorPluginEndProcess);
}

base::Future<void> TovikEditorPlugin::cleanup() {
  if (!cleanupRun_) cleanupRun_ = runCleanup_();
  return *cleanupRun_;
}

base::Future<void> TovikEditorPlugin::runCleanup_() {
  // What is left to stop is the agent, the diagnostics sweeper, the tool service, the git
  // engine, the debug server and the project's state, whose pending save is written first.
  projectDataSubscription_.cancel();
  projectFilesSubscription_.cancel();
  // The agents' browser is killed first, so it cannot outlive a cleanup cut short.
  base::Future<void> browserClosed = agentBrowser_ ? agentBrowser_->close() : base::makeReadyFuture();
  base::Future<void> componentBrowserClosed =
      componentBrowser_ ? componentBrowser_->close() : base::makeReadyFuture();
  base::Future<void> buffers = saveUnsavedWork_();
  co_await buffers;
  // The agent's processes and streams end while the debug server can still be asked about them.
  if (std::shared_ptr<agents::AgentInterface> agent = std::move(agent_)) {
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
  if (platform_) platform_->close();
  // The sweeper's watch belongs to the loop, which ends before this process-wide object.
  if (diagnostics_) diagnostics_->stopSweeping();
  co_await browserClosed;
  co_await componentBrowserClosed;
  if (mcpService_) {
    base::Future<void> stopped = mcpService_->stop();
    co_await stopped;
  }
  if (gitService_) {
    base::Future<void> gitDisposed = gitService_->dispose();
    co_await gitDisposed;
  }
  std::exception_ptr failure;
  try {
    if (debugServer_) {
      base::Future<void> stopped = debugServer_->stop();
      co_await stopped;
      debugServer_.reset();
    }
    if (projectState_->savePending()) {
      base::Future<void> saved = projectState_->saveNow();
      co_await saved;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printDiagnosticLine("[exit] the project state was not saved: " + base::exceptionText(failure));
  projectState_->dispose();
  // The services' watches and timers belong to the event loop, which ends before this
  // process-wide object does.
  projectOpening_.reset();
  projectScaffolding_.reset();
  projectService_.reset();
  agentGit_.reset();
  gitService_.reset();
  exitSignal_.reset();
}

base::Future<void> TovikEditorPlugin::saveUnsavedWork_() {
  // Every open editor writes its dirty buffers (or keeps them in recovery files) and its scroll
  // position, before the project state below is saved.
  return UnsavedWorkSavers::shared().saveAll();
}

void TovikEditorPlugin::registerTovikBuilders() {
  render::TovikRegister::defaultRegister().addAllBuilders(elementBuilders());
  // The slot through which the studio's documents place the shell's native corners.
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<HostSlotBuilder>()});
  createImageGeneration_();
  ImageGenerationHostActions::handle = [this](quillon::BuildContext& context, std::string action) {
    return handleImageGenerationHostAction(context, std::move(action));
  };
  registerEditorChromeAssets(chromeAssets());
  if (registerProductInterface) registerProductInterface();
  themeSources().installControllers(render::TovikRegister::defaultStorage);
  // The storage and the credential store are in place by now: the stored session restores.
  if (!app::PluginManager::previewMode) (void)platform();
}

const std::shared_ptr<ChromeAssetLoader>& TovikEditorPlugin::chromeAssets() {
  if (!chromeAssets_)
    chromeAssets_ = std::make_shared<ChromeAssetLoader>(
        [this](const std::string& key) { return chatImages().bytesFor(key); });
  return chromeAssets_;
}

ChatImageStore& TovikEditorPlugin::chatImages() {
  if (!chatImages_)
    chatImages_ = std::make_unique<ChatImageStore>([this] {
      std::vector<agents::AgentChatMessagePtr> messages;
      for (const std::shared_ptr<const ChatPanelModel>& panel : chatPanels())
        if (const agents::AgentMessageList& list = panel->messages(); list)
          messages.insert(messages.end(), list->begin(), list->end());
      return messages;
    });
  return *chatImages_;
}

void TovikEditorPlugin::registerChatPanel(std::shared_ptr<const ChatPanelModel> panel) {
  if (panel) chatPanels_.push_back(panel);
}

void TovikEditorPlugin::unregisterChatPanel(const ChatPanelModel* panel) {
  // One registration goes per call: a controller shown by two views stays while one remains.
  for (auto it = chatPanels_.begin(); it != chatPanels_.end(); ++it) {
    if (it->lock().get() != panel) continue;
    chatPanels_.erase(it);
    return;
  }
}

std::vector<std::shared_ptr<const ChatPanelModel>> TovikEditorPlugin::chatPanels() const {
  std::vector<std::shared_ptr<const ChatPanelModel>> live;
  for (const std::weak_ptr<const ChatPanelModel>& panel : chatPanels_)
    if (std::shared_ptr<const ChatPanelModel> shown = panel.lock()) live.push_back(std::move(shown));
  return live;
}

base::Future<std::optional<std::string>> TovikEditorPlugin::loadChromeMarkup(const std::string& name) {
  return chromeAssets()->loadMarkup(name);
}

const PlatformVersionHistorySync& TovikEditorPlugin::versionHistorySync() {
  if (versionHistorySync_) return *versionHistorySync_;
  auto linkedProject = [this]() -> std::optional<std::string> {
    const auto& manifest = projectService().manifest.value();
    if (!manifest || !manifest->remote || manifest->remote->projectId.empty()) return std::nullopt;
    return manifest->remote->projectId;
  };
  PlatformVersionHistorySync sync;
  sync.isLinked = [linkedProject] { return linkedProject().has_value(); };
  sync.revisionHistory = [this, linkedProject]() -> base::Future<std::vector<platform::RevisionSummary>> {
    const std::optional<std::string> project = linkedProject();
    if (!project || app::PluginManager::previewMode)
      return base::makeReadyFuture(std::vector<platform::RevisionSummary>());
    return platform().client().snapshots().history(*project).then(
        [](const platform::SnapshotHistoryPage& page) { return page.items; });
  };
  sync.syncedRevisionId = [this]() -> base::Future<std::optional<std::string>> {
    EditorPlatformSyncService* service = app::PluginManager::previewMode ? nullptr : platform().syncService();
    if (!service) return base::makeReadyFuture(std::optional<std::string>());
    return service->syncedRevisionId();
  };
  sync.checkoutRevision = [this](const std::string& revisionId,
                                 const std::string& label) -> base::Future<bool> {
    EditorPlatformSyncService* service = app::PluginManager::previewMode ? nullptr : platform().syncService();
    if (!service) return base::makeReadyFuture(false);
    return service->checkoutRevision(revisionId, label);
  };
  versionHistorySync_ = std::make_unique<PlatformVersionHistorySync>(std::move(sync));
  return *versionHistorySync_;
}

ProjectBuildsSession* TovikEditorPlugin::projectBuildsSession() {
  if (buildsSession_) return buildsSession_.get();
  if (app::PluginManager::previewMode) return nullptr;
  EditorPlatform& cloud = platform();
  EditorPlatformSyncService* sync = cloud.syncService();
  if (!sync || !cloud.builds()) return nullptr;
  PlatformProjectBuildsSync view;
  view.manifest = [this] { return projectService().manifest.value(); };
  view.selectedConfigurationName = [this] { return projectService().selectedConfigurationName.value(); };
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
        return chooseSaveLocation(std::move(proposedName), portalSaveDialog("Save build", nullptr));
      });
  return buildsSession_.get();
}

VersionHistorySession& TovikEditorPlugin::versionHistory() {
  if (!versionHistory_) versionHistory_ = std::make_unique<VersionHistorySession>(versionHistorySync());
  return *versionHistory_;
}

std::vector<render::TovikElementBuilderPtr> TovikEditorPlugin::elementBuilders() {
  EditorElementServices services;
  services.fileSystem = LocalEditorFileSystem::shared();
  services.projectState = projectState_.get();
  services.lastAnalysis = lastAnalysis_;
  services.projectService = &projectService();
  services.versionHistory = [this] { return &versionHistory(); };
  services.projectBuilds = [this] { return projectBuildsSession(); };
  services.gitSession = [this] { return &gitService().session(); };
  services.diagnosticsHub = [this] { return &diagnostics().hub(); };
  services.designSystem = [this] { return &themeSources().designSystem(); };
  services.inspectorBus = [this] { return studioInspectorBus; };
  services.appUpdates = [this] { return appUpdates_.get(); };
  services.mcpService = [this] { return mcpService(); };
  services.studioHost = this;
  services.inspector.registry = [this] { return effectiveRegistry(); };
  services.inspector.themeColors = [this] {
    InspectorThemeColors colours;
    if (const auto catalog = themeSources().themeCatalogSnapshot())
      for (const auto& [path, token] : catalog->tokens.entries())
        if (path.starts_with("colors.")) colours.emplace_back(path.substr(7), token.value);
    return colours;
  };
  services.inspector.variables = [this] {
    return studioInspectorBus ? studioInspectorBus->variables() : std::vector<InspectorVarRow>{};
  };
  services.codeAnalysis.registry = [this] { return effectiveRegistry(); };
  services.codeAnalysis.themeCatalog = [this] { return themeSources().themeCatalogSnapshot(); };
  services.codeAnalysis.fontCatalog = [this] { return themeSources().fontCatalogSnapshot(); };
  services.codeAnalysis.assetCatalog = [this] { return themeSources().assetCatalogSnapshot(); };
  services.codeAnalysis.projectKinds = [this] { return projectKinds(); };
  // The header shows the code editor's save state as the native top bar does.
  EditorHeaderSources header;
  std::shared_ptr<EditorSaveStatus> status = saveStatus();
  header.saveState = [status] { return std::string(editorSaveStateName(status->value())); };
  header.changes.push_back(status.get());
  // The label of the last sync; the cloud group is made on first use, after the builders.
  header.revisionLabel = [this]() -> std::string {
    EditorPlatformSyncService* sync = platform_ ? platform_->syncService() : nullptr;
    return sync ? sync->state().value().revisionLabel.value_or("") : std::string();
  };
  header.revisionChanges = [this]() -> quillon::Listenable* {
    EditorPlatformSyncService* sync = platform_ ? platform_->syncService() : nullptr;
    return sync ? &sync->stateChanges() : nullptr;
  };
  services.headerSources = &header;
  return editorElementBuilders(services);
}

void TovikEditorPlugin::setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager) {
  windowManager_ = manager ? std::move(manager) : std::make_unique<app::NoopProjectWindowManager>();
}

std::optional<std::string> TovikEditorPlugin::mockDirectory() const {
  const std::optional<std::string>& path = projectState_->projectPath.value();
  if (!path || path->empty()) return std::nullopt;
  return *path + "/.tovik/http_mocks";
}

app::StudioEditorLink TovikEditorPlugin::studioLink() {
  app::StudioEditorLink link;
  link.pickProjectPath = pickWindowProjectPath;
  link.installWindowManager = [this](std::unique_ptr<app::ProjectWindowManager> manager) {
    setProjectWindowManager(std::move(manager));
  };
  link.mockDirectory = [this] { return base::makeReadyFuture(mockDirectory()); };
  link.shutdown = [this] {
    base::Future<void> done = cleanup();
    base::EventLoop& loop = base::EventLoop::current();
    // Bounded: a save that never ends must not keep a closed window's process alive.
    for (int turn = 0; turn < 400 && !done.isReady(); ++turn) {
      loop.startTimer(std::chrono::milliseconds(5), [&loop] { loop.stop(); });
      loop.run();
    }
  };
  return link;
}

}  // namespace tovik::editor
