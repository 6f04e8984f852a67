/*
 * Builds the studio's long-lived services and wires them to each other. makeEditorServices runs
 * the make steps in a fixed order on one heap object; the platform, font libraries, git service
 * and keymap are made at their first use. Many callbacks hold a reference to that object and read
 * its members only when called, so they may name a service that a later step makes, while
 * constructor arguments such as *s.projectState need theirs already there. releaseLoopWork takes
 * part of this down while the object lives on.
 */
#include "editor/host/editor_services.h"

#include "agents/interface/agent_cards.h"
#include "agents/interface/agent_interface.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/metadata/builder_registry.h"
#include "app/build_settings/table_data.h"
#include "app/content/runtime_project_config.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/chat/chat_draft_keeper.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/chat_image_store.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/editor_data_loader.h"
#include "editor/plugin/outdated_artifacts.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/plugin/studio_font_library_wiring.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/services/default_projects_folder.h"
#include "editor/services/editor_app_prefs.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/editor_locale.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/editor_window_title.h"
#include "editor/services/generation_launcher.h"
#include "editor/services/git/git_service.h"
#include "editor/services/open_claims.h"
#include "editor/services/project_builder_registry.h"
#include "editor/services/project_commands.h"
#include "editor/services/project_consent_gate.h"
#include "editor/services/project_diagnostics_sweeper.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/services/projects_folder_access.h"
#include "editor/services/skills/bundled_skills.h"
#include "editor/services/skills/install_tovik_skills.h"
#include "editor/services/version_history_session.h"
#include "editor/services/workspace_vouch.h"
#include "git/messages/commit_askers.h"
#include "git/messages/commit_message_service.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "project/manifest/project_manifest.h"
#include "project/templates/scaffold_plan.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {
namespace editor_services_build {

// The person's answer, as a turn of the agent's own.
base::Future<void> deliverConsentOutcome(std::shared_ptr<agents::AgentInterface> agent, std::string text) {
  std::exception_ptr failure;
  try {
    // The agent pointer and the text belong to this coroutine, so both last until the turn is
    // sent, though the consent gate's hook drops the future.
    base::Future<void> sent = agent->sendSystemTurn(text, text);
    co_await sent;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    printDiagnosticLine("[generation] consent outcome did not reach the agent: " +
                        base::exceptionText(failure));
}

// Asks the render host for its storage at each call and wraps it anew, so storage set later is
// picked up. Without storage the result is null, which callers must handle.
std::shared_ptr<EditorAppPrefs> storedAppPrefs() {
  const auto& storage = render::tovikRenderHost().services.defaultStorage;
  return storage ? std::make_shared<EditorAppPrefs>(storage) : nullptr;
}

// The author the user gave once serves every repository without its own; the signed-in
// account's address is offered, its name is the user's to give.
GitAuthorStore studioGitAuthors(EditorServices& services) {
  GitAuthorStore authors;
  authors.read = []() -> base::Future<std::optional<GitIdentity>> {
    const std::shared_ptr<EditorAppPrefs> stored = storedAppPrefs();
    if (!stored) co_return std::nullopt;
    auto name = stored->gitAuthorName();
    std::string who = co_await name;
    auto email = stored->gitAuthorEmail();
    std::string address = co_await email;
    co_return GitIdentity{std::move(who), std::move(address)};
  };
  // Name and address are written by two separate calls whose results are dropped; without storage
  // the identity is not saved.
  authors.write = [](const GitIdentity& identity) {
    if (const std::shared_ptr<EditorAppPrefs> stored = storedAppPrefs()) {
      (void)stored->setGitAuthorName(identity.name);
      (void)stored->setGitAuthorEmail(identity.email);
    }
  };
  // Reading the account makes the platform if nothing has used it yet. Only a signed-in account
  // with a non-empty address gives a suggestion.
  authors.suggested = [&services]() -> std::optional<GitIdentity> {
    const platform::AccountState& account = services.platform().authCubit().state();
    if (account.status != platform::AccountStatus::signedIn || !account.email || account.email->empty())
      return std::nullopt;
    return GitIdentity{"", *account.email};
  };
  return authors;
}

void makeProjectCore(EditorServices& s, const EditorHostEnv& env) {
  s.studioParts = std::make_unique<StudioParts>();
  // The history is passed by reference to the state, and the state to the service, so they must be
  // made in this order.
  s.projectHistory = std::make_unique<ProjectHistory>();
  s.projectState = std::make_unique<EditorProjectState>(*s.projectHistory);
  s.lastAnalysis = std::make_shared<AnalysisNotifier>(nullptr);
  s.saveStatus = std::make_shared<EditorSaveStatus>();
  s.windowTitle = std::make_unique<EditorWindowTitle>(env.windowMessenger);
  s.projectHistory->load();
  s.projectService = std::make_unique<ProjectService>(*s.projectState);
  s.openClaims = std::make_unique<OpenClaims>();
  // Loading is started here and not waited for, so the store may still be loading when the later
  // steps run.
  s.homeSessions = std::make_unique<HomeSessionStore>();
  (void)s.homeSessions->load();
}

void makeChrome(EditorServices& s) {
  // The list is gathered anew for each search. Panels are held weakly: one that is gone is skipped
  // rather than kept alive, and its pictures then come only from what the store already has in its
  // cache.
  s.chatImages = std::make_unique<ChatImageStore>([&s] {
    std::vector<agents::AgentChatMessagePtr> messages;
    for (const std::weak_ptr<const ChatPanelModel>& each : s.chatPanels)
      if (std::shared_ptr<const ChatPanelModel> panel = each.lock())
        if (const agents::AgentMessageList& list = panel->messages(); list)
          messages.insert(messages.end(), list->begin(), list->end());
    return messages;
  });
  s.chromeAssets = std::make_shared<ChromeAssetLoader>(
      [&s](const std::string& key) { return s.chatImages->bytesFor(key); });
  s.chatDrafts = std::make_unique<ChatDraftKeeper>();
}

void makeProjectFolders(EditorServices& s) {
  s.templateRepository = std::make_unique<ProjectTemplateRepository>(
      render::tovikContentBundle, ChromeAssetLoader::installedAssetKeys,
      app::RuntimeProjectConfig::projectRoot());
  const std::shared_ptr<LocalEditorFileSystem> files = LocalEditorFileSystem::shared();
  // storedAppPrefs is passed as a function, not called, so the preferences come from the storage
  // present when they are needed. The lambdas hold the file system by shared pointer and do not
  // depend on s.
  s.projectsDirectory = std::make_unique<ProjectsDirectory>(
      // The desktop's answer comes from a child program: the loop goes on drawing while it runs.
      storedAppPrefs, [] { return base::runOnWorker([] { return defaultProjectsFolder(); }); },
      [files](const std::string& path) { return files->createDirectory(path); },
      [files] { return files->pickDirectory(); });
}

void makeDesignSources(EditorServices& s) {
  const std::shared_ptr<LocalEditorFileSystem> files = LocalEditorFileSystem::shared();
  // reloadProject below reaches for themeSources, made at the end of this function, so it must not
  // run before that.
  s.brandKits = std::make_unique<StudioBrandKits>(StudioBrandKits::Wiring{
      .files = files,
      .projectRoot = [&s] { return s.projectState->projectPath.value(); },
      .appliedUid = [&s]() -> std::optional<std::string> {
        const std::optional<project::ProjectManifest>& manifest = s.projectService->manifest.value();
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
      .reloadProject = [&s]() -> base::Future<void> {
        // survives-wait(s): the studio's services, kept for the studio's whole run
        base::Future<void> reloaded = s.projectService->reload();
        co_await reloaded;
        // The themes come after the reload because their sources read the manifest from
        // projectService; refreshed first, they would work from the old one.
        base::Future<void> themes = s.themeSources->refreshThemeSources();
        co_await themes;
      }});
  s.outdatedArtifacts = std::make_unique<OutdatedArtifacts>(
      [&s](std::string root) { return s.fontLibraries().outdatedVendored(std::move(root)); });
  ThemeLocaleSourcesContext context;
  context.projectRoot = [&s] { return s.projectState->projectPath.value(); };
  context.manifest = [&s] { return s.projectService->manifest.value(); };
  context.selectedConfiguration = [&s]() -> std::optional<project::BuildConfiguration> {
    // The service answers with a plain pointer, null when nothing is selected; copying the value
    // leaves the caller independent of the service's later changes.
    const project::BuildConfiguration* selected = s.projectService->selectedConfiguration();
    return selected ? std::optional<project::BuildConfiguration>(*selected) : std::nullopt;
  };
  context.files = files;
  // A changed catalogue sweeps the project again.
  context.dataLoader = std::make_shared<EditorDataLoader>(context.projectRoot);
  // diagnostics is made by the next step, so the sources must not ask for a sweep while they are
  // being built.
  context.scheduleSweep = [&s] { s.diagnostics->scheduleSweep(); };
  context.kitOptions = [&s] { return s.brandKits->options(); };
  context.appliedKitName = [&s] { return s.brandKits->appliedKitName(); };
  context.isAppliedKitStale = [&s] { return s.brandKits->isStale(); };
  s.themeSources = std::make_unique<ThemeLocaleSources>(std::move(context));
}

void makeDiagnostics(EditorServices& s) {
  s.diagnostics =
      std::make_unique<EditorDiagnosticsServices>([&s] { return s.projectState->projectPath.value(); });
  // Asked through a callback, so a sweep gets the project's own registry once it is loaded and the
  // base one until then.
  s.diagnostics->setSweepRegistry([&s] { return s.effectiveRegistry(); });
  s.diagnostics->setSweepRegistryRoot([&s]() -> std::optional<std::string> {
    // Without a vocabulary of the project's own, the studio's serves every project.
    if (!s.projectBuilders) return s.projectState->projectPath.value();
    return s.projectBuilders->loadedRoot();
  });
  // The analyzers receive functions rather than the catalogues, so each call takes the snapshot of
  // that moment. projectKinds needs projectOpening, which the next step makes.
  analysis::AnalyzerCollaborators inputs;
  inputs.themeCatalog = [&s] { return s.themeSources->themeCatalogSnapshot(); };
  inputs.assetCatalog = [&s] { return s.themeSources->assetCatalogSnapshot(); };
  inputs.fontCatalog = [&s] { return s.themeSources->fontCatalogSnapshot(); };
  inputs.projectKinds = [&s] { return s.projectKinds(); };
  s.diagnostics->setAnalyzerInputs(std::move(inputs));
  s.diagnostics->setOutdatedVendored([&s](std::string root) { return s.outdatedArtifacts->forFolder(std::move(root)); });
}

// windowManager and openingHooks are moved out of env, so no later step may read them. Both
// objects made here are given references to the project service, which must therefore outlive
// them.
void makeProjectSteps(EditorServices& s, EditorHostEnv& env) {
  s.projectOpening = std::make_unique<ProjectOpening>(
      *s.projectState, *s.projectService, *s.projectHistory,
      std::move(env.windowManager),
      *s.openClaims, std::move(env.openingHooks));
  s.projectScaffolding = std::make_unique<ProjectScaffolding>(
      *s.templateRepository, *s.projectsDirectory, *s.projectState, *s.projectService,
      LocalEditorFileSystem::shared(), ProjectCommands::rootBundleLoader(),
      [&s](std::string folder) { return s.ensureProjectSkills(std::move(folder)); }, editorLocale);
}

void makeAgentSteps(EditorServices& s, EditorHostEnv& env) {
  // The agent is looked up at each call, as none is set during these steps. Without one, an
  // outcome is dropped, a card counts as not shown and a lock does nothing.
  ProjectConsentGate::Hooks hooks;
  hooks.deliverOutcome = [&s](const std::string& text) {
    if (s.agent) (void)deliverConsentOutcome(s.agent, text);
  };
  hooks.showCard = [&s](const agents::AgentProjectConsent& card) {
    return s.agent && s.agent->showProjectConsent(card);
  };
  hooks.lockCard = [&s](const std::string& id, bool approved) {
    if (s.agent) s.agent->lockProjectConsent(id, approved);
  };
  s.consentGate = std::make_unique<ProjectConsentGate>(std::move(hooks));
  GenerationLauncher::Wiring wiring;
  wiring.store = s.homeSessions.get();
  wiring.projectRoot = [&s] { return s.projectState->projectPath.value(); };
  // A scratch folder becomes the open project like any other but is not remembered among the
  // recent ones.
  wiring.openScratch = [&s](std::string folder) {
    return s.projectState->setProjectRoot(std::move(folder), RememberProject::no);
  };
  wiring.announceWorkspace = std::move(env.announceAgentWorkspace);
  wiring.bundledSkills = [&s] { return s.loadBundledAssetSkills(); };
  wiring.trustWorkspace = [](const std::string& folder) { (void)vouchForFolderWeMade(folder); };
  wiring.print = printDiagnosticLine;
  s.generationLauncher = std::make_unique<GenerationLauncher>(std::move(wiring));
}

void makeVersionHistory(EditorServices& s) {
  // A manifest with an empty remote project id counts as unlinked. The lambda is copied into the
  // callbacks below, so isLinked and revisionHistory apply the same test.
  auto linkedProject = [&s]() -> std::optional<std::string> {
    const auto& manifest = s.projectService->manifest.value();
    if (!manifest || !manifest->remote || manifest->remote->projectId.empty()) return std::nullopt;
    return manifest->remote->projectId;
  };
  PlatformVersionHistorySync sync;
  sync.isLinked = [linkedProject] { return linkedProject().has_value(); };
  sync.revisionHistory = [&s, linkedProject]() -> base::Future<std::vector<platform::RevisionSummary>> {
    const std::optional<std::string> project = linkedProject();
    // The link and preview tests come before s.platform(), so an unlinked project or a preview
    // gets an empty list without making the platform.
    if (!project || render::tovikRenderHost().previewMode)
      return base::makeReadyFuture(std::vector<platform::RevisionSummary>());
    return s.platform().client().snapshots().history(*project).then(
        [](const platform::SnapshotHistoryPage& page) { return page.items; });
  };
  sync.syncedRevisionId = [&s]() -> base::Future<std::optional<std::string>> {
    // Preview mode is tested first, so platform() is not even called there; without a sync service
    // the answer is none.
    EditorPlatformSyncService* service =
        render::tovikRenderHost().previewMode ? nullptr : s.platform().syncService();
    if (!service) return base::makeReadyFuture(std::optional<std::string>());
    return service->syncedRevisionId();
  };
  sync.checkoutRevision = [&s](const std::string& revisionId,
                               const std::string& label) -> base::Future<bool> {
    EditorPlatformSyncService* service =
        render::tovikRenderHost().previewMode ? nullptr : s.platform().syncService();
    if (!service) return base::makeReadyFuture(false);
    return service->checkoutRevision(revisionId, label);
  };
  s.versionHistorySync = std::make_unique<PlatformVersionHistorySync>(std::move(sync));
  // The session is built on the sync object owned by s, which must be in place first; the local
  // one has been moved from.
  s.versionHistory = std::make_unique<VersionHistorySession>(*s.versionHistorySync);
}

}  // namespace editor_services_build

// The object is on the heap and its address does not change when the unique_ptr is moved, so the
// reference s in the callbacks stays valid for as long as the services live.
std::unique_ptr<EditorServices> makeEditorServices(EditorHostEnv env) {
  std::unique_ptr<EditorServices> services(new EditorServices());
  EditorServices& s = *services;
  using namespace editor_services_build;
  // The core comes first because makeProjectSteps and makeAgentSteps take its services directly.
  // makeProjectSteps also needs the template repository and the projects directory from
  // makeProjectFolders.
  makeProjectCore(s, env);
  makeChrome(s);
  makeProjectFolders(s);
  makeDesignSources(s);
  makeDiagnostics(s);
  makeProjectSteps(s, env);
  makeAgentSteps(s, env);
  makeVersionHistory(s);
  return services;
}

// Defined here, where the services' headers are included: unique_ptr needs complete types to
// delete what it holds.
EditorServices::~EditorServices() = default;

EditorPlatform& EditorServices::platform() {
  // The address is resolved and the callbacks are attached once, at first use; later calls return
  // the same object.
  if (!platform_) {
    platform_ = EditorPlatform::create(EditorPlatform::resolvePlatformApiUrl(app::TableData::instance()));
    platform_->attachProject([this] { return projectState->projectPath.value(); }, projectState->projectPath);
    platform_->syncService()->setRegistryProvider([this] { return effectiveRegistry(); });
    platform_->syncService()->setManifestSaver(
        [this](project::ProjectManifest manifest) { return projectService->save(std::move(manifest)); });
    projectsFolderAccess_ = followProjectsFolderAccess(*projectsDirectory, platform_->storageAccess());
  }
  return *platform_;
}

StudioFontLibraries& EditorServices::fontLibraries() {
  if (!fontLibraries_) fontLibraries_ = makeStudioFontLibraries(brandKits->repository());
  return *fontLibraries_;
}

GitService& EditorServices::gitService() {
  if (gitService_) return *gitService_;
  gitService_ = std::make_unique<GitService>(*projectState, projectService.get(),
                                             [this]() -> std::optional<AmbientRecipe> { return ambientRecipe(); });
  // Messages are proposed by the back end the chat has selected, the coding agent without one.
  gitService_->session().setCommitMessages(std::make_shared<git::CommitMessageService>(
      [this] { return agent ? agent->backendId() : std::string("claude"); },
      [this](std::string backendId) {
        // The platform is made only if an asker wants an access token; the stale token is passed
        // on unchanged.
        return git::buildCommitAsker(std::move(backendId), [this](const std::optional<std::string>& stale) {
          return platform().client().freshAccessToken(stale);
        });
      }));
  gitService_->setAuthorStore(editor_services_build::studioGitAuthors(*this));
  return *gitService_;
}

void EditorServices::releaseLoopWork() {
  // The theme sources read the manifest through projectService, so their rebuilds are abandoned
  // before it goes.
  if (themeSources) themeSources->abandonRebuilds();
  // These two were built on references to the project service, so they go before it. After this,
  // projectKinds and the callbacks that read the manifest must no longer be called.
  projectOpening.reset();
  projectScaffolding.reset();
  projectService.reset();
  gitService_.reset();
}

const std::shared_ptr<KeymapController>& EditorServices::keymap() {
  if (!keymap_)
    keymap_ = std::make_shared<KeymapController>(render::tovikRenderHost().services.defaultStorage);
  return keymap_;
}

// Builders may exist before they have a registry; until their value is set, baseRegistry is used.
std::shared_ptr<const analysis::BuilderRegistry> EditorServices::effectiveRegistry() const {
  if (projectBuilders && projectBuilders->registry().value()) return projectBuilders->registry().value();
  return baseRegistry;
}

AmbientRecipe EditorServices::ambientRecipe() const { return themeSources->ambientRecipe(); }

// Needs projectOpening, so it may be called from makeProjectSteps until releaseLoopWork. The set
// drops duplicates: kinds "a", "b", "a" become "a", "b".
std::set<std::string> EditorServices::projectKinds() const {
  const std::vector<std::string> kinds = projectOpening->projectKinds();
  return std::set<std::string>(kinds.begin(), kinds.end());
}

base::Future<std::vector<InstallableSkill>> EditorServices::loadBundledAssetSkills() {
  if (bundledSkills) co_return *bundledSkills;
  std::vector<InstallableSkill> skills;
  try {
    base::Future<std::vector<std::string>> keys = ChromeAssetLoader::installedAssetKeys();
    std::vector<std::string> assetKeys = co_await keys;
    base::Future<std::vector<InstallableSkill>> read = bundledSkillsFrom(
        std::move(assetKeys), app::RuntimeProjectConfig::projectRoot() + "/skills",
        [](const std::string& key) { return render::tovikContentBundle()->loadString(key); });
    skills = co_await read;
  } catch (...) {
    // A failed read counts as no skills, and that empty list is stored like any other answer, so
    // later calls do not try again.
    skills.clear();
  }
  // A second call made while the first was reading keeps the first answer.
  if (!bundledSkills) bundledSkills = std::move(skills);
  // The stored list is returned, not the local one, which may be moved from or belong to the
  // slower of two calls.
  co_return *bundledSkills;
}

base::Future<void> EditorServices::ensureProjectSkills(std::string projectFolder) {
  try {
    base::Future<std::vector<InstallableSkill>> loaded = loadBundledAssetSkills();
    const std::vector<InstallableSkill> skills = co_await loaded;
    installTovikSkills(projectFolder, skills);
  } catch (...) {
    // The skills never keep a project from opening.
  }
}

}  // namespace tovik::editor
