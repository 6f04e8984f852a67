#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/chat/workspace_context_value.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/plugin/project_opening.h"
#include "editor/services/git/ambient_recipe.h"
#include "editor/services/skills/installable_skill.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class ChatDraftKeeper;
class ChatImageStore;
class ChatPanelModel;
class ChromeAssetLoader;
class EditorDiagnosticsServices;
class EditorPlatform;
class EditorProjectState;
class EditorSaveStatus;
class EditorWindowTitle;
class GenerationLauncher;
class GitService;
class HomeSessionStore;
class KeymapController;
class OpenClaims;
class OutdatedArtifacts;
class ProjectBuilderRegistry;
class ProjectConsentGate;
class ProjectHistory;
class ProjectScaffolding;
class ProjectService;
class ProjectTemplateRepository;
class ProjectsDirectory;
class StudioBrandKits;
class StudioFontLibraries;
class StudioParts;
class ThemeLocaleSources;
class VersionHistorySession;
struct PlatformVersionHistorySync;

// What the editor's services need of their owner and of the process around them.
struct EditorHostEnv {
  // The toolkit's end of the window channel (title, links, updates); none keeps the window as it is.
  std::shared_ptr<quillon::BinaryMessenger> windowMessenger;
  // The opening steps' parts, complete: the owner fills what the program left empty.
  ProjectOpeningHooks openingHooks;
  // The window manager the opening steps hand projects to, which the start-up may replace.
  std::function<app::ProjectWindowManager&()> windowManager;
  // Tells the agent tool service which folder the agent works in.
  std::function<base::Future<void>(std::string folder)> announceAgentWorkspace;
};

// The editor's services, each made once, in the order of the members below: a member is made
// after every member it reads. The cloud platform group, the git service, the font libraries and
// the key map are made when first read, from members made before: making them starts outside
// work (the stored session's restore, the git engine), binds an HTTP client to the running event
// loop or reads the preferences store, and the program makes the plug-in before either exists.
class EditorServices {
 public:
  EditorServices(const EditorServices&) = delete;
  EditorServices& operator=(const EditorServices&) = delete;
  ~EditorServices();

  // The parts on screen as typed sessions, which the chat, the debug server and the tool server read.
  std::unique_ptr<StudioParts> studioParts;
  std::unique_ptr<ProjectHistory> projectHistory;
  std::unique_ptr<EditorProjectState> projectState;
  // The active document's latest analysis, which the code editor writes.
  std::shared_ptr<AnalysisNotifier> lastAnalysis;
  std::shared_ptr<EditorSaveStatus> saveStatus;
  std::unique_ptr<EditorWindowTitle> windowTitle;
  std::unique_ptr<ProjectService> projectService;
  std::unique_ptr<OpenClaims> openClaims;
  std::unique_ptr<HomeSessionStore> homeSessions;
  // The live chat panels, in the order they started.
  std::vector<std::weak_ptr<const ChatPanelModel>> chatPanels;
  std::unique_ptr<ChatImageStore> chatImages;
  std::unique_ptr<ChatDraftKeeper> chatDrafts;
  std::shared_ptr<ChromeAssetLoader> chromeAssets;
  std::unique_ptr<ProjectTemplateRepository> templateRepository;
  std::unique_ptr<ProjectsDirectory> projectsDirectory;
  std::unique_ptr<StudioBrandKits> brandKits;
  // The sweeps' outdated font and icon font copies, per project folder for 15 minutes.
  std::unique_ptr<OutdatedArtifacts> outdatedArtifacts;
  std::unique_ptr<ThemeLocaleSources> themeSources;
  // The element vocabulary, read at start (none in the guest preview process), and the open
  // project's own over it.
  std::shared_ptr<const analysis::BuilderRegistry> baseRegistry;
  std::unique_ptr<ProjectBuilderRegistry> projectBuilders;
  std::unique_ptr<EditorDiagnosticsServices> diagnostics;
  std::unique_ptr<ProjectOpening> projectOpening;
  // The interface project's built-in agent skills, once read.
  std::optional<std::vector<InstallableSkill>> bundledSkills;
  std::unique_ptr<ProjectScaffolding> projectScaffolding;
  // The registered agent (the router over the back ends), set at initialisation.
  std::shared_ptr<agents::AgentInterface> agent;
  std::unique_ptr<ProjectConsentGate> consentGate;
  std::unique_ptr<GenerationLauncher> generationLauncher;
  std::unique_ptr<PlatformVersionHistorySync> versionHistorySync;
  std::unique_ptr<VersionHistorySession> versionHistory;
  // The kit being edited, for the chat panels' messages.
  WorkspaceContextValue workspaceContext;

  EditorPlatform& platform();
  StudioFontLibraries& fontLibraries();
  GitService& gitService();
  // Whether the git service was made; nothing is started to answer.
  GitService* madeGitService() const { return gitService_.get(); }
  EditorPlatform* madePlatform() const { return platform_.get(); }
  const std::shared_ptr<KeymapController>& keymap();
  // At exit, drops the services whose watches and timers belong to the event loop, which ends
  // before this process-wide object: the project steps, the project service and the git service.
  void releaseLoopWork();

  // The open project's vocabulary, else the studio's.
  std::shared_ptr<const analysis::BuilderRegistry> effectiveRegistry() const;
  // How the studio renders the open project now.
  AmbientRecipe ambientRecipe() const;
  std::set<std::string> projectKinds() const;
  base::Future<std::vector<InstallableSkill>> loadBundledAssetSkills();
  base::Future<void> ensureProjectSkills(std::string projectFolder);

 private:
  friend std::unique_ptr<EditorServices> makeEditorServices(EditorHostEnv env);
  EditorServices() = default;

  std::unique_ptr<EditorPlatform> platform_;
  // The projects folder's refusals and restorations, told to the platform's storage access.
  quillon::ListenerHandle projectsFolderAccess_;
  std::unique_ptr<StudioFontLibraries> fontLibraries_;
  std::unique_ptr<GitService> gitService_;
  std::shared_ptr<KeymapController> keymap_;
};

std::unique_ptr<EditorServices> makeEditorServices(EditorHostEnv env);

}  // namespace tovik::editor
