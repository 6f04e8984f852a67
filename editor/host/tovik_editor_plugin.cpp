/*
 * Runs the studio's editor from start to exit as one process-wide plug-in. The constructor
 * completes the program's hooks and builds the services; initialize() then brings up the agent,
 * vocabulary, tool service, debug server, workspace and updates in that order, skipping these in
 * preview mode. From then on a change of the project path drives the rest: one listener resets
 * whatever belonged to the old project and subscribes to the new one. Each way out goes through
 * cleanup(), which runs once and saves unsaved work before it stops the services. Most closures
 * here capture the plug-in itself and read its members when called.
 */
#include "editor/host/tovik_editor_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "agents/interface/agent_cards.h"
#include "agents/interface/agent_interface.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/descriptor_docs.h"
#include "app/build_settings/table_data.h"
#include "app/host/tovik_app_host.h"
#include "app/plugins/plugin_manager.h"
#include "app/shell/tovik_navigate_function.h"
#include "app/window/studio_platform.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/end_now.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/chrome/editor_chrome_ambient.h"
#include "editor/core/chrome/host_slot.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/project_manifest_issues.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/host/chat_image_store.h"
#include "editor/host/studio_project_catalog.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/launch_arguments.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/core/project/unsaved_work_savers.h"
#include "editor/plugin/editor_data_loader.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/plugin/project_control.h"
#include "editor/plugin/project_opening.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_exit_signal.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/backends/built_in_preview_backends.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/browser/browser_control.h"
#include "editor/services/editor_app_prefs.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/editor_locale.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/editor_window_title.h"
#include "editor/services/generation_launcher.h"
#include "editor/services/git/agent_git_tools.h"
#include "editor/services/git/git_service.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/services/knowledge/knowledge_drivers.h"
#include "editor/services/knowledge/knowledge_library_update.h"
#include "editor/services/knowledge/knowledge_service.h"
#include "editor/services/open_claims.h"
#include "editor/services/project_builder_registry.h"
#include "editor/services/project_builds_session.h"
#include "editor/services/project_consent_gate.h"
#include "editor/services/project_diagnostics_sweeper.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/services/version_history_session.h"
#include "editor/services/workspace_services.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "git/session/git_session.h"
#include "platform/client/account_model/transfers.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "project/manifest/project_manifest.h"
#include "project/pictures/background_image_fitter.h"
#include "quillon/painting/font_registry.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::editor {
namespace {

void editorPluginEndProcess(int code) {
  // Ending now runs no destructors, so what they would remove goes first.
  quillon::FontRegistry::removeTemporaryFolder();
  base::endProcessNow(code);
}

}  // namespace

// completeEnv_ moves the opening hooks out of slots_, so slots_ must be initialised before
// services_. The slot maker therefore gets a plug-in whose services do not exist yet: it may keep
// the reference for later but must not use the services while it runs.
TovikEditorPlugin::TovikEditorPlugin(EditorHostEnv env, const SlotMaker& slots)
    : slots_(slots ? slots(*this) : EditorHostSlots{}),
      services_(makeEditorServices(completeEnv_(std::move(env)))),
      windowManager_(std::make_unique<app::NoopProjectWindowManager>()),
      exitProcess_(editorPluginEndProcess) {
  // The renderer reads the open project's files unless the program gave it a loader of its own.
  if (!render::tovikRenderHost().services.defaultDataLoader) {
    // The loader is given a function and not a path, so it follows the studio from one project to
    // the next without being replaced.
    render::tovikRenderHost().services.defaultDataLoader =
        std::make_shared<EditorDataLoader>([this] { return services_->projectState->projectPath.value(); });
  }
  registerBuiltInPreviewBackends();
}

// Fills in only the hooks the program left empty, so the program's own always win. This runs while
// services_ is still being made: the closures may be stored here but must not be called before the
// constructor has finished.
EditorHostEnv TovikEditorPlugin::completeEnv_(EditorHostEnv env) {
  env.openingHooks = std::move(slots_.openingHooks);
  ProjectOpeningHooks& hooks = env.openingHooks;
  if (!hooks.routerExists) hooks.routerExists = [] { return app::tovikAppHost().shell.activeRouter != nullptr; };
  if (!hooks.navigate) {
    hooks.navigate = [](const std::string& path) {
      // Without an active router the navigation is dropped quietly and not queued.
      if (app::tovikAppHost().shell.activeRouter)
        app::TovikNavigateFunction::navigateTo(*app::tovikAppHost().shell.activeRouter, path);
    };
  }
  if (!hooks.print) hooks.print = printDiagnosticLine;
  if (!hooks.agent) hooks.agent = [this] { return services_->agent; };
  if (!hooks.indexEntries)
    hooks.indexEntries = [this] {
      // workspace_ is made late in initialize() and never in preview mode; until then the index
      // reads as empty.
      return workspace_ ? workspace_->projectIndex().entries() : std::vector<ProjectIndexEntry>{};
    };
  if (!hooks.carryHomeConversation)
    hooks.carryHomeConversation = [this](const std::string& path) { return carryHomeConversation_(path); };
  // The manager is looked up at each call, so one installed later by setProjectWindowManager is
  // seen here too.
  env.windowManager = [this]() -> app::ProjectWindowManager& { return *windowManager_; };
  env.announceAgentWorkspace = [this](std::string folder) { return announceAgentWorkspace(std::move(folder)); };
  return env;
}

TovikEditorPlugin::~TovikEditorPlugin() = default;

// Only the first call builds the plug-in. Later calls return the same object and ignore their
// arguments, so a program with its own environment or slots must call this before anything reaches
// instance().
TovikEditorPlugin& TovikEditorPlugin::install(EditorHostEnv env, SlotMaker slots) {
  static TovikEditorPlugin plugin(std::move(env), slots);
  return plugin;
}

TovikEditorPlugin& TovikEditorPlugin::instance() {
  // When nothing was installed before, this builds a plug-in with the toolkit's messenger and no
  // slots.
  return install(EditorHostEnv{.windowMessenger = app::StudioPlatform::toolkitMessenger()}, {});
}

// These accessors return what services_ owns and check nothing for null. Code that may run when
// the git service or the platform was never made, such as runCleanup_, asks madeGitService() and
// madePlatform() and tests the answer.
ProjectService& TovikEditorPlugin::projectService() { return *services_->projectService; }
StudioParts& TovikEditorPlugin::studioParts() { return *services_->studioParts; }
GitService& TovikEditorPlugin::gitService() { return services_->gitService(); }
EditorDiagnosticsServices& TovikEditorPlugin::diagnostics() { return *services_->diagnostics; }
ThemeLocaleSources& TovikEditorPlugin::themeSources() { return *services_->themeSources; }
AmbientRecipe TovikEditorPlugin::ambientRecipe() { return services_->ambientRecipe(); }
HomeSessionStore& TovikEditorPlugin::homeSessions() { return *services_->homeSessions; }
const std::shared_ptr<KeymapController>& TovikEditorPlugin::keymap() { return services_->keymap(); }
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
ChatDraftKeeper& TovikEditorPlugin::chatDrafts() { return *services_->chatDrafts; }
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

// The bus is dropped only when it is still the caller's, so a shell that leaves late does not take
// away the bus of one that has replaced it. Without the two report functions "studio.state" starts
// from an empty object and leaves the problems out.
void TovikEditorPlugin::detachStudioShell(const GuestInspectorBus* inspectorBus) {
  shellLink_.stateReport = nullptr;
  shellLink_.appendProblems = nullptr;
  if (shellLink_.inspectorBus == inspectorBus) shellLink_.inspectorBus = nullptr;
}

void TovikEditorPlugin::registerWith() {
  // The manager shares ownership; the singleton outlives it as a function-local static.
  TovikEditorPlugin& plugin = instance();
  // Aliasing an empty shared_ptr gives a pointer that owns nothing, so the manager never deletes
  // the static plug-in when it lets go.
  app::PluginManager::instance().registerPlugin(
      std::shared_ptr<TovikEditorPlugin>(std::shared_ptr<void>(), &plugin));
}

base::Future<bool> TovikEditorPlugin::ignoreIssue(analysis::TovikIssue issue, std::string reason) {
  return diagnostics().ignoreIssue(std::move(issue), std::move(reason));
}

// The order of the steps matters: each later one uses what the earlier ones made. Preview mode
// still loads the history, follows the project path and installs the exit handlers.
base::Future<void> TovikEditorPlugin::initialize() {
  // Guest engines an earlier run of the studio left behind would hold their windows.
  base::Future<void> leftovers = preview_engine::EmbeddedQuillonEngine::shutdownAll();
  co_await leftovers;
  services_->projectHistory->load();
  if (!render::tovikRenderHost().previewMode) wireAgent_();
  if (!render::tovikRenderHost().previewMode) {
    base::Future<std::shared_ptr<const analysis::BuilderRegistry>> vocabulary =
        analysis::BuilderRegistryLoader::loadAutoDetect();
    // The registry is stored before ProjectBuilderRegistry is made, whose callback reads it from
    // services_.
    services_->baseRegistry = co_await vocabulary;
    base::Future<void> translations = analysis::DescriptorDocs::ensureLoaded();
    co_await translations;
    // loadProjectVocabulary_ does nothing while this object is missing, so the first load for a
    // project that is already open can only come after it.
    services_->projectBuilders = std::make_unique<ProjectBuilderRegistry>([this] { return services_->baseRegistry; });
    (void)loadProjectVocabulary_(services_->projectState->projectPath.value());
  }
  if (!render::tovikRenderHost().previewMode) {
    base::Future<void> tools = startToolService_();
    co_await tools;
  }
  // startDebugServer_ sets its preview hooks only if mcpService_ exists, which is why the tool
  // service is started first.
  if (DebugControlServer::enabled() && !render::tovikRenderHost().previewMode) {
    base::Future<void> started = startDebugServer_();
    co_await started;
  }
  // Added only now, after the waits above. A project opened before this point is looked after by
  // the block below, which starts its diagnostics.
  projectPathListener_ = services_->projectState->projectPath.addListener(
      [this] { onProjectPathChanged_(services_->projectState->projectPath.value()); });
  if (const std::optional<std::string>& path = services_->projectState->projectPath.value(); path && !path->empty()) {
    diagnostics().watchProject(path);
    diagnostics().scheduleSweep();
  }
  services_->windowTitle->update(services_->projectState->projectPath.value());
  (void)projectService();
  if (!render::tovikRenderHost().previewMode) {
    // The workspace gets the history as a plain pointer and the rest as callbacks, so services_
    // must stay alive as long as it does.
    workspace_ = std::make_unique<WorkspaceServices>(WorkspaceServices::Wiring{
        .history = services_->projectHistory.get(),
        .projectsDirectory = [this]() -> ProjectsDirectory& { return projectsDirectory(); },
        .openProjectFromLink =
            [this](const std::string& path) { (void)projectOpening().openProjectFromLink(path); },
        .referralLink = [this](const std::string& link) { return platform().takeReferralLink(link); },
        .cloudProjects = [this] { return studioCloudOnlyProjects(services_.get()); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger()});
    workspace_->start();
    // The update hooks dispose of the git service only if one was made, and a required exit goes
    // through the full cleanup before the process ends with code 0.
    appUpdates_ = std::make_unique<StudioAppUpdates>(StudioAppUpdates::Hooks{
        .disposeGit = [this] { return services_->madeGitService() ? services_->madeGitService()->dispose() : base::makeReadyFuture(); },
        .windowMessenger = app::StudioPlatform::toolkitMessenger(),
        .requiredExit = [this] { base::detach(cleanup().then([this] { exitProcess_(0); })); }});
    (void)appUpdates_->init(StudioAppUpdates::storeManifestsBaseUrl(app::TableData::instance()));
    appUpdates_->startCycle();
  }
  // Comes after the path listener and the workspace are in place, so opening the launch project
  // goes through onProjectPathChanged_ like any other.
  openLaunchProject_();
  registerExitHandlers_();
}

void TovikEditorPlugin::watchProjectForDiagnostics_(const std::optional<std::string>& path) {
  // The old project's findings would otherwise stay listed, and a fix or an ignore on one of
  // them could write into a file of the same name in the new project.
  diagnostics().hub().clearOrigin(analysis::IssueOrigin::analyzer);
  // The manifest's findings are published after the clearing above, which would otherwise wipe
  // them. With no project open, only the clearing takes effect.
  if (path && !path->empty())
    diagnostics().hub().publish(analysis::IssueOrigin::analyzer, "project.json", projectManifestIssues(*path));
  diagnostics().watchProject(path);
  diagnostics().scheduleSweep();
}

// The path is taken by value because it is compared again after the wait.
base::Future<void> TovikEditorPlugin::loadProjectVocabulary_(std::optional<std::string> path) {
  // In preview mode initialize() makes no projectBuilders, so there is nothing to load.
  if (!services_->projectBuilders) co_return;
  base::Future<void> loaded = services_->projectBuilders->load(path);
  // The project can change during this wait, so the test below compares the path with both the
  // loaded root and the open project. If /a finishes loading after the person has moved to /b, the
  // open path no longer matches and no sweep is asked for; the load started for /b asks for its
  // own.
  co_await loaded;
  // A sweep asked for while the vocabulary loaded did not run: it is asked for again.
  if (path && !path->empty() && services_->projectBuilders && services_->projectBuilders->loadedRoot() == path &&
      services_->projectState->projectPath.value() == path && services_->diagnostics && services_->diagnostics->isSweeping())
    services_->diagnostics->scheduleSweep();
}

// Runs on each change of the path, including a closed project, which arrives as no value or an
// empty string. What was learnt of the old project is dropped first, then the watches and sources
// are set up for the new one.
void TovikEditorPlugin::onProjectPathChanged_(const std::optional<std::string>& path) {
  ++projectPathChanges_;
  // The tool service is told of a closed project as an empty path.
  if (mcpService_) mcpService_->updateWorkspace(path.value_or(""));
  // An answerer may hold what it learnt of the old project.
  if (knowledgeDrivers_) (void)knowledgeDrivers_->reset();
  // The agents' page belongs to the project they were looking at.
  if (agentBrowser_) (void)agentBrowser_->end();
  watchProjectForDiagnostics_(path);
  services_->windowTitle->update(path);
  (void)loadProjectVocabulary_(path);
  // Only a real path is stored, so closing a project keeps the last root that was remembered.
  if (const auto& storage = render::tovikRenderHost().services.defaultStorage;
      storage && path && !path->empty())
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
    // Added once and kept through project changes, unlike the two subscriptions below, which are
    // taken anew each time.
    manifestListener_ = service.manifest.addListener([this] {
      (void)themeSources().refreshLocaleSources();
      (void)themeSources().refreshThemeSources();
    });
  }
  // Without this cancel the old subscription could go on beside the new one, and after three
  // project changes a single edit might refresh the sources three times.
  projectDataSubscription_.cancel();
  projectDataSubscription_ = service.ambientChanges().listen([this](const ProjectSignal&) {
    (void)themeSources().refreshLocaleSources();
    (void)themeSources().refreshThemeSources();
    // The debug hook "studio.state" reports this count as "projectDataRevision", so a script can
    // tell that data changed without comparing it.
    projectDataRevision_.setValue(projectDataRevision_.value() + 1);
  });
  projectFilesSubscription_.cancel();
  // A change of asset files rebuilds the catalogue alone; it neither refreshes the locale and
  // theme sources nor moves the revision.
  projectFilesSubscription_ = service.assetChanges().listen(
      [this](const InsertionOrderedSet&) { (void)themeSources().rebuildAssetCatalog(); });
}

// Does nothing without a launch path. Otherwise the opening waits for a frame, and the closure
// keeps its own copy of the path because the local one is gone by then.
void TovikEditorPlugin::openLaunchProject_() {
  const std::optional<std::string> launchPath = windowManager_->launchProjectPath();
  if (!launchPath || launchPath->empty()) return;
  render::tovikAfterFrame([this, path = *launchPath] {
    // No window opened (the studio is ending): there is nothing to open the project in.
    if (!services_->projectOpening) return;
    // The project may have been opened by another way before the frame came; opening it again is
    // skipped.
    if (services_->projectState->projectPath.value() == path) return;
    // A file named as the project: the person is told, in the window, why nothing opened.
    if (base::pathExists(path) && !base::isDirectory(path)) {
      // Any language other than Russian gets the English texts: "de" becomes "en".
      const auto texts = editor_ui::lookupEditorLocalizationsByName(editorLocale() == "ru" ? "ru" : "en");
      printDiagnosticLine("[launch] не открыт " + path + ": это не папка");
      if (productLink_.postNotification)
        productLink_.postNotification(
            {"launch-not-a-folder", texts->launchNotAFolderTitle(), texts->launchNotAFolderDetail(path), ""});
      return;
    }
    // A path that does not exist passes the check above and comes here too; the answer's error is
    // then printed.
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    base::detach(projectOpening().openProjectControl(std::move(arguments)).then([this, path](const base::Json& answer) {
      if (answer.contains("error"))
        printDiagnosticLine("[launch] не открыт " + path + ": " + answer["error"].get<std::string>());
    }));
  });
}

void TovikEditorPlugin::registerExitHandlers_() {
  // A second call keeps the handler already installed.
  if (exitSignal_) return;
  // The handler starts the cleanup and ends the process only once that has finished, so pending
  // saves are written first.
  exitSignal_ = std::make_unique<StudioExitSignal>(base::EventLoop::current(),
                                                   [this] { base::detach(cleanup().then([this] { exitProcess_(0); })); });
}

void TovikEditorPlugin::setProcessExit(std::function<void(int)> exitProcess) {
  // An empty function brings back the default ending, so exitProcess_ can always be called.
  exitProcess_ = exitProcess ? std::move(exitProcess) : std::function<void(int)>(editorPluginEndProcess);
}

// The first call starts the cleanup and the later ones get the same future. An exit signal, a
// required update and a closing window may each ask for it, and none of them stops the services
// twice.
base::Future<void> TovikEditorPlugin::cleanup() {
  if (!cleanupRun_) cleanupRun_ = runCleanup_();
  return *cleanupRun_;
}

base::Future<void> TovikEditorPlugin::runCleanup_() {
  // What is left to stop is the agent, the diagnostics sweeper, the tool service, the git
  // engine, the debug server and the project's state, whose pending save is written first.
  projectDataSubscription_.cancel();
  // With both subscriptions gone, saves made during the cleanup no longer refresh sources or
  // rebuild the catalogue.
  projectFilesSubscription_.cancel();
  // The agents' browser is killed first, so it cannot outlive a cleanup cut short.
  base::Future<void> browserClosed = agentBrowser_ ? agentBrowser_->end() : base::makeReadyFuture();
  // Both browsers are told to end here but awaited further down, so their closing runs alongside
  // the saving and the agent's stop.
  base::Future<void> componentBrowserClosed =
      componentBrowser_ ? componentBrowser_->end() : base::makeReadyFuture();
  base::Future<void> buffers = saveUnsavedWork_();
  // Unsaved buffers are written before anything else is waited for, so a cleanup cut short loses
  // as little as possible.
  co_await buffers;
  // The agent's processes and streams end while the debug server can still be asked about them.
  if (std::shared_ptr<agents::AgentInterface> agent = std::move(services_->agent)) {
    // The agent has already been moved out of services_, so "agent.send" now answers that there is
    // none. A failure to stop is printed and the cleanup goes on with the other services.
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
  // Only a platform that was made is closed; platform() is not called here.
  if (services_->madePlatform()) services_->madePlatform()->close();
  // The sweeper's watch belongs to the loop, which ends before this process-wide object.
  if (services_->diagnostics) services_->diagnostics->stopSweeping();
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
  // A failure in this block is kept and printed below, so the project state is still disposed of
  // and the loop's work released.
  std::exception_ptr failure;
  try {
    if (debugServer_) {
      base::Future<void> stopped = debugServer_->stop();
      co_await stopped;
      debugServer_.reset();
    }
    // Nothing is written when no save is pending.
    if (services_->projectState->savePending()) {
      base::Future<void> saved = services_->projectState->saveNow();
      co_await saved;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printDiagnosticLine("[exit] the project state was not saved: " + base::exceptionText(failure));
  // Must follow the save above, which still needs the state.
  services_->projectState->dispose();
  // The services' watches and timers belong to the event loop, which ends before this
  // process-wide object does.
  agentGit_.reset();
  services_->releaseLoopWork();
  // Released last: a signal that comes earlier in the cleanup is still caught and joins the run
  // under way through cleanup().
  exitSignal_.reset();
}

base::Future<void> TovikEditorPlugin::saveUnsavedWork_() {
  // Every open editor writes its dirty buffers (or keeps them in recovery files) and its scroll
  // position, before the project state below is saved.
  return UnsavedWorkSavers::shared().saveAll();
}

// createImageGeneration_ has to run before its presenter is given the host action. The product's
// interface is optional, and when it returns no link the present productLink_ stays as it is.
void TovikEditorPlugin::registerTovikBuilders() {
  render::TovikRegister::defaultRegister().addAllBuilders(elementBuilders());
  // The slot through which the studio's documents place the shell's native corners.
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<HostSlotBuilder>()});
  createImageGeneration_();
  imageGeneration_->presenter()->hostAction = [this](ImageGenerationPlace place, std::string action) {
    return handleImageGenerationHostAction(std::move(place), std::move(action));
  };
  registerEditorChromeAssets(chromeAssets());
  if (slots_.registerProductInterface)
    if (std::optional<ProductWindowLink> product = slots_.registerProductInterface()) productLink_ = std::move(*product);
  themeSources().installControllers(render::tovikRenderHost().services.defaultStorage);
  // The storage and the credential store are in place by now: the stored session restores.
  if (!render::tovikRenderHost().previewMode) (void)platform();
}

void TovikEditorPlugin::registerChatPanel(std::shared_ptr<const ChatPanelModel> panel) {
  // The list holds weak pointers, so registering a panel does not keep it alive.
  if (panel) services_->chatPanels.push_back(panel);
}

void TovikEditorPlugin::unregisterChatPanel(const ChatPanelModel* panel) {
  // One registration goes per call: a controller shown by two views stays while one remains.
  for (auto it = services_->chatPanels.begin(); it != services_->chatPanels.end(); ++it) {
    // A panel that has already gone locks to null and so does not match a live one.
    if (it->lock().get() != panel) continue;
    // Erasing invalidates the iterator, so the loop must end here.
    services_->chatPanels.erase(it);
    return;
  }
}

// Panels that have gone are skipped but their entries stay in the list. The order is that of
// registration, a panel registered twice appears twice, and the returned pointers keep the panels
// alive while the caller holds them.
std::vector<std::shared_ptr<const ChatPanelModel>> TovikEditorPlugin::chatPanels() const {
  std::vector<std::shared_ptr<const ChatPanelModel>> live;
  for (const std::weak_ptr<const ChatPanelModel>& panel : services_->chatPanels)
    if (std::shared_ptr<const ChatPanelModel> shown = panel.lock()) live.push_back(std::move(shown));
  return live;
}

base::Future<std::optional<std::string>> TovikEditorPlugin::loadChromeMarkup(const std::string& name) {
  return chromeAssets()->loadMarkup(name);
}

// Makes the session on first use and returns the same one afterwards. A null answer is not
// remembered: when the sync service or the builds were missing, a later call tries again. Callers
// must check for null, as the "builds.session" hook does.
ProjectBuildsSession* TovikEditorPlugin::projectBuildsSession() {
  if (buildsSession_) return buildsSession_.get();
  if (render::tovikRenderHost().previewMode) return nullptr;
  EditorPlatform& cloud = platform();
  EditorPlatformSyncService* sync = cloud.syncService();
  if (!sync || !cloud.builds()) return nullptr;
  // The view is a set of callbacks, so the session reads the manifest, the link and the owner as
  // they are when it asks. They hold the sync service by plain pointer, so it must outlive the
  // session.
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
        // The dialog's title is looked up at each save, so it follows the language in use at that
        // moment.
        return chooseSaveLocation(std::move(proposedName), portalSaveDialog(editorLocaleTexts()->fileChooserSaveBuild(), nullptr));
      });
  return buildsSession_.get();
}

void TovikEditorPlugin::setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager) {
  // windowManager_ is never left null, because openLaunchProject_ and the environment's
  // windowManager callback use it unchecked.
  windowManager_ = manager ? std::move(manager) : std::make_unique<app::NoopProjectWindowManager>();
}

std::optional<std::string> TovikEditorPlugin::mockDirectory() const {
  const std::optional<std::string>& path = services_->projectState->projectPath.value();
  if (!path || path->empty()) return std::nullopt;
  // For a project at /home/me/app this gives /home/me/app/.tovik/http_mocks. The folder is only
  // named here, neither created nor checked.
  return *path + "/.tovik/http_mocks";
}

// The callbacks capture the plug-in itself, which suits the static instance: the link may be kept
// for the whole run.
app::StudioEditorLink TovikEditorPlugin::studioLink() {
  app::StudioEditorLink link;
  link.pickProjectPath = pickWindowProjectPath;
  link.installWindowManager = [this](std::unique_ptr<app::ProjectWindowManager> manager) {
    setProjectWindowManager(std::move(manager));
  };
  link.mockDirectory = [this] { return base::makeReadyFuture(mockDirectory()); };
  // Blocks its caller until the cleanup ends or the turns run out. It has to run the loop itself,
  // since the awaited steps of the cleanup need the loop to get on, and it leaves ending the
  // process to the caller.
  link.shutdown = [this] {
    base::Future<void> done = cleanup();
    base::EventLoop& loop = base::EventLoop::current();
    // Bounded: a save that never ends must not keep a closed window's process alive.
    for (int turn = 0; turn < 400 * base::kEndSlowdown && !done.isReady(); ++turn) {
      // Each turn arms a 5 ms timer that stops the loop, so run() returns even when nothing else
      // happens and the cleanup is looked at again. With a slowdown factor of 1 the 400 turns come
      // to about two seconds at most, if no single task holds the loop for longer.
      loop.startTimer(std::chrono::milliseconds(5), [&loop] { loop.stop(); });
      loop.run();
    }
  };
  return link;
}

}  // namespace tovik::editor
