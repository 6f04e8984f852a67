#include "editor/services/git/git_service.h"
#include "editor/services/git/agent_git_tools.h"
#include "editor/services/git/git_session.h"
#include "editor/services/browser/browser_control.h"
#include "editor/widgets/preview_panel/web_preview_surface.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "editor/core/host/tovik_editor_plugin.h"

#include <cstdio>
#include <cstdlib>

#include "agents/interface/agent_interface.h"
#include "agents/router/agent_backend_store.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "app/build_settings/table_data.h"
#include "app/content/runtime_project_config.h"
#include "app/entry/studio_platform.h"
#include "app/plugins/plugin_manager.h"
#include "app/shell/app_shell_slots.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_wake_count.h"
#include "agent_tools/src/mcp/agent_tool_invoker.h"
#include "agent_tools/src/mcp/tool_registry.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/editor_diagnostics_services.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/host/agent_state_report.h"
#include "editor/core/host/launch_arguments.h"
#include "editor/core/host/unsaved_work_savers.h"
#include "editor/core/platform/editor_platform.h"
#include "editor/core/project/default_projects_folder.h"
#include "editor/core/project/editor_app_prefs.h"
#include "editor/core/project/editor_locale.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/editor_window_title.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/open_claims.h"
#include "editor/core/project/open_project_link.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/core/project/project_template_repository.h"
#include "editor/core/project/projects_directory.h"
#include "editor/plugin/editor_data_loader.h"
#include "editor/plugin/editor_element_builders.h"
#include "editor/plugin/project_opening.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/skills/bundled_skills.h"
#include "editor/plugin/skills/install_tovik_skills.h"
#include "editor/plugin/studio_exit_signal.h"
#include "editor/plugin/theme_locale_sources.h"
#include "quillon/painting/font_registry.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::editor {
namespace {

void editorPluginEndProcess(int code) {
  std::fflush(nullptr);
  // _Exit runs no destructors, so what they would remove goes now.
  quillon::FontRegistry::removeTemporaryFolder();
  std::_Exit(code);
}

}  // namespace

TovikEditorPlugin::TovikEditorPlugin()
    : projectHistory_(std::make_unique<ProjectHistory>()),
      projectState_(std::make_unique<EditorProjectState>(*projectHistory_)),
      openingHooks_(std::make_unique<ProjectOpeningHooks>()),
      windowManager_(std::make_unique<app::NoopProjectWindowManager>()),
      windowTitle_(std::make_unique<EditorWindowTitle>(app::StudioPlatform::toolkitMessenger())),
      exitProcess_(editorPluginEndProcess) {
  projectHistory_->load();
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
  if (!gitService_) gitService_ = std::make_unique<GitService>(*projectState_, &projectService());
  return *gitService_;
}

ProjectService& TovikEditorPlugin::projectService() {
  if (!projectService_) projectService_ = std::make_unique<ProjectService>(*projectState_);
  return *projectService_;
}

EditorDiagnosticsServices& TovikEditorPlugin::diagnostics() {
  if (!diagnostics_) {
    diagnostics_ = std::make_unique<EditorDiagnosticsServices>([this] { return projectState_->projectPath.value(); });
  }
  return *diagnostics_;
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
  // No diagnostics sweeper and no brand kit library are part of this build: the open document's
  // next analysis reads the new catalogue, and the design page offers no kits.
  context.dataLoader = std::make_shared<EditorDataLoader>(context.projectRoot);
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
        render::tovikContentBundle(), ChromeAssetLoader::installedAssetKeys, app::RuntimeProjectConfig::projectRoot());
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

ProjectScaffolding& TovikEditorPlugin::projectScaffolding() {
  if (!projectScaffolding_) {
    projectScaffolding_ = std::make_unique<ProjectScaffolding>(
        templateRepository(), projectsDirectory(), *projectState_, projectService(), LocalEditorFileSystem::shared(),
        ProjectCommands::rootBundleLoader(), [this](std::string folder) { return ensureProjectSkills(std::move(folder)); },
        editorLocale);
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
  projectOpening_.reset();
}

base::Future<void> TovikEditorPlugin::initialize() {
  // Guest engines, the descriptor docs, the project registry and index, the update cycle and
  // the agent tool service are not part of this build: their steps are skipped.
  projectHistory_->load();
  if (!app::PluginManager::previewMode) wireAgent_();
  if (!app::PluginManager::previewMode) {
    base::Future<std::shared_ptr<const analysis::BuilderRegistry>> vocabulary =
        analysis::BuilderRegistryLoader::loadAutoDetect();
    baseRegistry_ = co_await vocabulary;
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
  windowTitle_->update(projectState_->projectPath.value());
  (void)projectService();
  openLaunchProject_();
  registerExitHandlers_();
}

void TovikEditorPlugin::wireAgent_() {
  // The first registered agent is the router once one is installed.
  agent_ = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  // The back end the user chose last time, before anything is handed to it.
  if (agent_) agents::restoreSavedBackend(*agent_, agents::defaultAgentBackendPath());
  if (agent_) agent_->setProjectPathStream(projectState_->projectPathStream());
}

base::Future<void> TovikEditorPlugin::startToolService_() {
  // The tool server is for agents; a studio whose port cannot be bound still opens.
  mcpService_ = std::make_unique<EmbeddedMcpService>();
  const std::optional<std::string> project = projectState_->projectPath.value();
  std::exception_ptr failure;
  try {
    base::Future<void> started =
        mcpService_->start(mcpPortForWorkspace(project.value_or("")), project, mcpInstanceRegistryPath());
    co_await started;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    printDiagnosticLine("[embedded_mcp] The tool server did not start: " + base::exceptionText(failure));
    co_return;
  }
  bindAgentGit_();
  bindAgentBrowser_();
  if (!agent_) co_return;
  // The coding agent reaches the server by its address; the token goes into its process's
  // environment only, so no project file ever holds it.
  agent_->setMcpConfigProvider([service = mcpService_.get()]() -> std::optional<agents::EditorMcpServer> {
    const std::optional<std::string> url = service->sseUrl();
    if (!url) return std::nullopt;
    return agents::EditorMcpServer{*url, service->token()};
  });
  agent_->setToolInvoker(agent_tools::makeAgentToolInvoker(mcpService_->registry()));
  // Questions go on screen as the agent's own question card.
  std::weak_ptr<agents::AgentInterface> agent = agent_;
  mcpService_->registry()->handlers().askUserHandler = [agent](const std::vector<agents::AskQuestion>& questions) {
    std::shared_ptr<agents::AgentInterface> living = agent.lock();
    return living && living->showQuestion(questions);
  };
}

void TovikEditorPlugin::bindAgentGit_() {
  // No consent card can be answered in this build, so the network operations are refused, never run unasked.
  AgentGitTools::NetworkConsent refuse = [](GitNetworkAct act, std::string, std::function<base::Future<void>()>) {
    return base::makeReadyFuture(base::Json{
        {"error", "git " + gitNetworkActName(act) + " needs the person's consent, and this studio cannot ask for "
                  "it yet — nothing was run"}});
  };
  agentGit_ = std::make_shared<AgentGitTools>(
      [this]() -> git::SidecarGitEngine& { return gitService().engine(); },
      [this] { return projectState_->projectPath.value(); }, std::move(refuse),
      [this] { return projectsDirectory().ensure(); });
  std::weak_ptr<AgentGitTools> tools = agentGit_;
  mcpService_->registry()->handlers().gitControlHandler = [this, tools](const std::string& op, const base::Json& args) {
    std::shared_ptr<AgentGitTools> living = tools.lock();
    if (!living) return base::makeReadyFuture(std::optional<base::Json>());
    // The git window shows what an agent did without waiting for a file event.
    return living->call(op, args).then([this](std::optional<base::Json> answer) {
      if (gitService_) gitService_->session().refresh();
      return answer;
    });
  };
}

void TovikEditorPlugin::bindAgentBrowser_() {
  EmbeddedMcpService* service = mcpService_.get();
  agentBrowser_ = std::make_unique<BrowserControl>([this] { return projectState_->projectPath.value(); },
                                                   [service] { return service->previewSiteUrl(); });
  mcpService_->browserControlHandler = [browser = agentBrowser_.get()](const std::string& op, const base::Json& args) {
    return browser->handle(op, args);
  };
}

base::Future<void> TovikEditorPlugin::startDebugServer_() {
  // No tool service: no preview capture, freeze or release, and no website preview.
  debugServer_ = std::make_unique<DebugControlServer>(base::EventLoop::current());
  base::Future<void> started = debugServer_->start();
  co_await started;
  registerDebugHooks_();
}

EditorPlatform& TovikEditorPlugin::platform() {
  if (!platform_) {
    platform_ = EditorPlatform::create(EditorPlatform::resolvePlatformApiUrl(app::TableData::instance()));
    platform_->attachProject([this] { return projectState_->projectPath.value(); }, projectState_->projectPath);
  }
  return *platform_;
}

void TovikEditorPlugin::registerDebugHooks_() {
  // The website preview's page as shown, when a web view shows one.
  debugServer_->captureWebPreview = [](std::optional<double> pixelRatio) {
    return WebPreviewSurface::capture(pixelRatio.value_or(1.0));
  };
  debugServer_->registerHook("platform.account", [this](const DebugControlServer::Parameters&) {
    return base::makeReadyFuture(std::optional<std::string>(platform().accountReport()));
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
  debugServer_->registerHook("platform.publications", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runPublicationsAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a publications action: " + action->second));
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
  // "studio.state": what the studio shows, the fields named at `studioStateReport`, with the
  // agent back end's state under "agent".
  // Sends "text" to the agent as a chat message would; answers at once, the turn goes on.
  debugServer_->registerHook("agent.send", [this](const DebugControlServer::Parameters& parameters) {
    const auto text = parameters.find("text");
    if (!agent_ || text == parameters.end() || text->second.empty())
      return base::makeReadyFuture(std::optional<std::string>("no agent or no text"));
    (void)agent_->sendMessage(text->second, std::nullopt);
    return base::makeReadyFuture(std::optional<std::string>("sent"));
  });
  debugServer_->registerHook("studio.state", [this](const DebugControlServer::Parameters&) {
    const std::string shown = studioStateReport ? studioStateReport() : std::string("{}");
    std::optional<base::Json> state = base::tryParseJson(shown);
    if (!state || !state->is_object()) return base::makeReadyFuture(std::optional<std::string>(shown));
    (*state)["agent"] = agentStateReport(app::PluginManager::instance());
    return base::makeReadyFuture(std::optional<std::string>(base::writeCompactJson(*state)));
  });
}

void TovikEditorPlugin::onProjectPathChanged_(const std::optional<std::string>& path) {
  ++projectPathChanges_;
  if (mcpService_ && path && !path->empty()) mcpService_->updateWorkspace(*path);
  // The agents' page belongs to the project they were looking at.
  if (agentBrowser_) (void)agentBrowser_->close();
  // The old project's findings would otherwise stay listed, and a fix or an ignore on one of
  // them could write into a file of the same name in the new project.
  diagnostics().hub().clearOrigin(analysis::IssueOrigin::analyzer);
  windowTitle_->update(path);
  if (path && !path->empty()) (void)ensureProjectSkills(*path);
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
    ++projectDataRevision_;
  });
  projectFilesSubscription_.cancel();
  projectFilesSubscription_ =
      service.assetChanges().listen([this](const InsertionOrderedSet&) { (void)themeSources().rebuildAssetCatalog(); });
}

base::Future<std::vector<InstallableSkill>> TovikEditorPlugin::loadBundledAssetSkills() {
  if (bundledSkills_) co_return *bundledSkills_;
  std::vector<InstallableSkill> skills;
  try {
    base::Future<std::vector<std::string>> keys = ChromeAssetLoader::installedAssetKeys();
    std::vector<std::string> assetKeys = co_await keys;
    base::Future<std::vector<InstallableSkill>> read =
        bundledSkillsFrom(std::move(assetKeys), app::RuntimeProjectConfig::projectRoot() + "/skills",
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
  // No tool service runs in this build; what is left to stop is the agent, the git engine, the
  // debug server and the project's state, whose pending save is written first.
  projectDataSubscription_.cancel();
  projectFilesSubscription_.cancel();
  // The agents' browser is killed first, so it cannot outlive a cleanup cut short.
  base::Future<void> browserClosed = agentBrowser_ ? agentBrowser_->close() : base::makeReadyFuture();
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
  co_await browserClosed;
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
  themeSources().installControllers(render::TovikRegister::defaultStorage);
  // The storage and the credential store are in place by now: the stored session restores.
  if (!app::PluginManager::previewMode) (void)platform();
}

std::vector<render::TovikElementBuilderPtr> TovikEditorPlugin::elementBuilders() const {
  return editorElementBuilders(LocalEditorFileSystem::shared(), *projectState_, lastAnalysis_);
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
