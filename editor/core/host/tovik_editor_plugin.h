#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/editor/project_window_manager.h"
#include "app/entry/studio_editor_link.h"
#include "agents/interface/attachment_ref.h"
#include "app/plugins/tovik_interface.h"
#include "base/async/future.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"
#include "editor/core/chat/workspace_context_value.h"
#include "editor/plugin/agent_phase_watch.h"
#include "editor/plugin/home_chat_slot.h"
#include "editor/plugin/skills/installable_skill.h"
#include "editor/plugin/widgets/ai_studio/studio_chat_slot.h"
#include "editor/plugin/widgets/editor_shell/editor_state_controller.h"
#include "editor/services/git/ambient_recipe.h"
#include "quillon/foundation/change_notifier.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::project {
class BackgroundImageFitter;
}

namespace tovik::analysis {
struct AnalyzerCollaborators;
struct TovikIssue;
class BuilderRegistry;
}  // namespace tovik::analysis

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::platform {
class Transfers;
}

namespace tovik::editor {

class AgentGitTools;
class ProjectBuildsSession;
class ChromeAssetLoader;
class ChatImageStore;
class ChatPanelModel;
class VersionHistorySession;
struct PlatformVersionHistorySync;
class BrowserControl;
class EditorDiagnosticsServices;
class EmbeddedMcpService;
class KnowledgeDrivers;
class KnowledgeLibraryUpdate;
class KnowledgeService;
class DebugControlServer;
class EditorPlatform;
class EditorProjectState;
class EditorSaveStatus;
class EditorWindowTitle;
class GenerationLauncher;
class ImageGenerationHandler;
struct ImageGenerationProgress;
using ImageGenerationProgressValue = quillon::ValueNotifier<std::optional<ImageGenerationProgress>>;
class GitService;
class GuestInspectorBus;
class HomeSessionStore;
class KeymapController;
class OpenClaims;
class ProjectConsentGate;
class ProjectControl;
class ProjectBuilderRegistry;
class ProjectHistory;
class ProjectOpening;
class ProjectScaffolding;
class ProjectService;
class ProjectTemplateRepository;
class ProjectsDirectory;
class StudioAppUpdates;
class StudioBrandKits;
class StudioFontLibraries;
class OutdatedArtifacts;
class StudioExitSignal;
class ThemeLocaleSources;
class WorkspaceServices;
struct ProjectOpeningHooks;

// The editor's composition root: one object per process that creates every editor service on
// first read, follows the open project and tears down on exit.
class TovikEditorPlugin final : public app::TovikInterface {
 public:
  static TovikEditorPlugin& instance();
  // Hands the singleton to the plug-in manager.
  static void registerWith();
  ~TovikEditorPlugin() override;

  base::Future<void> initialize() override;
  void registerTovikBuilders() override;
  std::string toString() const override { return "TovikEditorPlugin"; }

  ProjectHistory& projectHistory() { return *projectHistory_; }
  EditorProjectState& projectState() { return *projectState_; }
  // The active document's latest analysis, which the code editor writes and the "EditorState"
  // element and the studio read.
  const std::shared_ptr<AnalysisNotifier>& lastAnalysis() const { return lastAnalysis_; }
  ProjectService& projectService();
  // The git engine and the session over the open project, made on first use.
  GitService& gitService();
  // The open project's diagnostics hub and issue fixes.
  EditorDiagnosticsServices& diagnostics();
  // Writes an ignore directive for the issue; true when a line went in (see EditorDiagnosticsServices).
  base::Future<bool> ignoreIssue(analysis::TovikIssue issue, std::string reason);
  // The open project's theme and locale sources, the studio's theme and strings controllers, the
  // catalogues the analysis reads and the design page's controller.
  ThemeLocaleSources& themeSources();
  // How the studio renders the open project now: the snapshots of its revisions follow it.
  AmbientRecipe ambientRecipe();
  HomeSessionStore& homeSessions();
  // The studio's key map over the application's storage, made on first read.
  const std::shared_ptr<KeymapController>& keymap();
  // The cloud platform group (client, accounts, sign-in state), created with the session
  // restore started on first read.
  EditorPlatform& platform();
  const OpenClaims& openClaims();
  ProjectOpening& projectOpening();
  // The project templates shipped with the studio, the folder new projects go to, and the
  // creation of a project from a template.
  ProjectTemplateRepository& templateRepository();
  ProjectsDirectory& projectsDirectory();
  ProjectScaffolding& projectScaffolding();
  // The index of known projects and the link router, made at start-up (none in the guest
  // preview process and before initialisation).
  WorkspaceServices* workspace() const { return workspace_.get(); }
  // The studio's self-update cycle, made at start-up (none in the guest preview process).
  StudioAppUpdates* appUpdates() const { return appUpdates_.get(); }
  // The active document's save state, fed by the code editor.
  const std::shared_ptr<EditorSaveStatus>& saveStatus() const { return saveStatus_; }
  // The brand kit library and the open project's kit, made on first use.
  StudioBrandKits& brandKits();
  // The kit editor's font and icon font libraries, made on first use.
  StudioFontLibraries& fontLibraries();
  app::ProjectWindowManager& projectWindowManager() { return *windowManager_; }
  // Replaces the single-window default (none restores it); `initialize` opens its launch project
  // after the first frame.
  void setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager);
  // The studio's parts the opening steps use (router, link confirmation, ...); set before the
  // first read of projectOpening.
  void setOpeningHooks(ProjectOpeningHooks hooks);
  // The open project's folder followed by "/.tovik/http_mocks", or none.
  std::optional<std::string> mockDirectory() const;
  // What the start-up needs of the editor.
  app::StudioEditorLink studioLink();

  // The editor's share of every exit (a close request or SIGINT): writes every open editor's
  // unsaved buffers first, then stops what runs and writes what is pending. A second call waits
  // for the first.
  base::Future<void> cleanup();
  // How SIGINT ends the process once the cleanup is done; tests replace it.
  void setProcessExit(std::function<void(int code)> exitProcess);
  // The studio's own interface documents, texts and images.
  const std::shared_ptr<ChromeAssetLoader>& chromeAssets();
  // The chat pictures by "chat-image/" key, over the messages of every live chat panel; the
  // interface documents' "chat-image/" assets come from it.
  ChatImageStore& chatImages();
  // The live chat panels, in the order they started; each panel's view registers its controller
  // while it is shown.
  void registerChatPanel(std::shared_ptr<const ChatPanelModel> panel);
  void unregisterChatPanel(const ChatPanelModel* panel);
  std::vector<std::shared_ptr<const ChatPanelModel>> chatPanels() const;
  // The text of a studio interface document named without extension ("chrome/studio_header"),
  // or none when it is missing or unreadable.
  base::Future<std::optional<std::string>> loadChromeMarkup(const std::string& name);
  // The open project's cloud revisions as the version history window reads them, and the
  // session that window and its document share (kept between openings).
  const PlatformVersionHistorySync& versionHistorySync();
  VersionHistorySession& versionHistory();
  // The builds window's session, made at first use; none before the platform's builds exist.
  ProjectBuildsSession* projectBuildsSession();
  // The editor's element builders, in registration order.
  std::vector<render::TovikElementBuilderPtr> elementBuilders();

  // The element vocabulary read at start; none in the guest preview process.
  const std::shared_ptr<const analysis::BuilderRegistry>& baseRegistry() const { return baseRegistry_; }
  // The open project's vocabulary (the studio's merged with the project's "analyzer" folder),
  // else the studio's.
  std::shared_ptr<const analysis::BuilderRegistry> effectiveRegistry() const;

  // The interface project's built-in agent skills, read once per process (empty, and kept so,
  // when reading fails).
  base::Future<std::vector<InstallableSkill>> loadBundledAssetSkills();
  // Installs the built-in skills into the project; never fails.
  base::Future<void> ensureProjectSkills(std::string projectFolder);

  // The kinds of the open project's configurations, which the analyzer's checks depend on.
  std::set<std::string> projectKinds();

  // The agent tool service: the tool registry and its loopback server, started with the studio
  // (none in the guest preview process).
  EmbeddedMcpService* mcpService() const { return mcpService_.get(); }

  // The one card at a time on which agents' project and git network requests wait.
  ProjectConsentGate& consentGate();

  // The registered agent (the router over the back ends), which the chat pane talks to; none
  // before initialisation and in the guest preview process.
  std::shared_ptr<agents::AgentInterface> agent() const { return agent_; }

  // The loopback control server, only while TOVIK_DEBUG_CONTROL asks for it.
  DebugControlServer* debugServer() const { return debugServer_.get(); }
  // What the studio on screen reports to the "studio.state" hook (mode, file, caret, problems),
  // as JSON text; set by the shell while it lives.
  std::function<std::string()> studioStateReport;
  // The product window's part of that report (its route, whether the palette is open), a JSON
  // object text whose fields join the studio's.
  std::function<std::string()> productStateReport;
  // The product window's elements, which the program hands down: registered right after the
  // editor's own elements and its interface documents' scope.
  std::function<void()> registerProductInterface;
  // The product window's own debug hooks, added with the editor's.
  std::function<void(DebugControlServer&)> registerProductDebugHooks;
  // The product's logo at a height, for the studio top bar's "editor-logo" island; set by the
  // product window when it registers. None: the top bar shows the product's name instead.
  std::function<quillon::ViewRef(double size)> brandLogo;
  // Makes the studio shell's chat pane; set by the composition root (the chat sits above the
  // editor). None: the pane keeps its placeholder.
  StudioChatPaneFactory chatPaneFactory;
  // Switches the router to another back end, remembers it in the user's back-end file and drops
  // a waiting consent card; false when the agent is no router or the id is already active.
  bool selectAgentBackend(const std::string& id);
  // Counts the switches, for the views that show the active back end.
  int agentBackendRevision() const { return agentBackendRevision_; }
  // The shown studio's inspection bus, which the documents' saved data and previews read.
  GuestInspectorBus* studioInspectorBus = nullptr;

  // Home generation: a prompt from the home screen starts an agent in a home session's folder,
  // with the files the composer staged, behind the credit check; the session id, or none when
  // refused.
  std::optional<std::string> startHomeGeneration(const std::string& prompt,
                                                 std::vector<agents::AttachmentRef> attachments = {});
  GenerationLauncher& generationLauncher();
  // A prompt the studio's route carries: a generation with the agent back end, not awaited.
  void launchRoutePrompt(const std::string& prompt);
  // Which home conversation the home screen shows; the product window keeps it once it has
  // registered (open, and the id on screen), else the plug-in does.
  struct HomeConversationLink {
    std::function<void(const std::string& id, const std::string& prompt)> open;
    std::function<std::optional<std::string>()> onScreen;
    // A prompt started nothing, for this reason ("agentNotSetUp").
    std::function<void(const std::string& reason)> refuse;
    // Whether the home screen is on screen now; none: it never is.
    std::function<bool()> homeVisible;
  };
  HomeConversationLink homeConversationLink;
  // Posts an in-app notification (one of the same id is replaced); set by the product window.
  std::function<void(const AgentFinishNotice& notice)> postNotification;
  // Whether the agent was busy at its last phase, as the finish notices follow it.
  bool agentBusy() const { return phaseWatch_ && phaseWatch_->agentBusy(); }
  std::optional<std::string> homeConversationOnScreen() const;
  // Where agents work: the open project, else the home conversation's folder, else none; and where
  // files staged for the conversation land (the store's draft folder when neither).
  std::optional<std::string> agentWorkingRoot() const;
  std::string agentStagingRoot();
  // Tells the agent tool service which folder the agent works in.
  base::Future<void> announceAgentWorkspace(std::string folder);
  // Readies an opened project for agents: the back ends' own files there, then the ".gitignore"
  // entries that keep the studio's and agents' files out of the project's history.
  base::Future<void> prepareAgentWorkspace(std::string projectFolder);
  // Agents' picture requests: the one handler (made with the element registration), the
  // progress of its open dialog for the chat (a value that stays none without a handler), and
  // the dialog's actions that need the host.
  ImageGenerationHandler* imageGeneration() { return imageGeneration_.get(); }
  ImageGenerationProgressValue& imageGenerationProgress();
  base::Future<bool> handleImageGenerationHostAction(quillon::BuildContext& context, std::string action);
  // What the host actions open, set by the composition root (the picture viewer, the chat's
  // top-up dialog); none: the action is taken and nothing shows.
  std::function<void(quillon::BuildContext& context, std::vector<std::uint8_t> bytes)> showImageViewer;
  std::function<void(quillon::BuildContext& context)> showCreditsTopUp;
  // Makes the home composer's controller; set by the composition root. None: no home chat.
  HomeChatFactory homeChatFactory;
  HomeChatSlot* homeChat();
  // The chat pane beside the brand kit editor, set by the composition root; none: no pane.
  std::function<quillon::ViewRef(quillon::BuildContext& context)> brandKitChatPane;
  // The kit being edited, for the chat panels' messages; none when nothing.
  WorkspaceContextValue& workspaceContext() { return workspaceContext_; }
  // Counts the open project's data changes (theme, strings, fonts, icons), after the theme and
  // locale sources were refreshed.
  quillon::ValueListenable<int>& projectDataChanges() { return projectDataRevision_; }

  // Observable state for tests and the studio's views.
  int projectPathChanges() const { return projectPathChanges_; }
  bool hasProjectDataSubscription() const { return projectDataSubscription_.isActive(); }
  bool hasProjectFilesSubscription() const { return projectFilesSubscription_.isActive(); }
  int projectDataRevision() const { return projectDataRevision_.value(); }

 private:
  TovikEditorPlugin();
  void onProjectPathChanged_(const std::optional<std::string>& path);
  // Loads the project's own vocabulary, then sweeps the project with it.
  base::Future<void> loadProjectVocabulary_(std::optional<std::string> path);
  void watchProjectForDiagnostics_(const std::optional<std::string>& path);
  analysis::AnalyzerCollaborators editorAnalyzerInputs_();
  void openLaunchProject_();
  void registerExitHandlers_();
  void wireAgent_();
  // Follows the agent's phase for the home conversation's finish notices; again replaces it.
  void watchAgentPhase_();
  base::Future<void> startDebugServer_();
  base::Future<void> startToolService_();
  // The guest engine's picture while the preview panel has one, else the studio window with the
  // preview held still.
  base::Future<std::optional<std::vector<std::uint8_t>>> previewPicture_(std::optional<double> ratio);
  // Makes the agents' git operations and binds them as the tool service's git handler.
  void bindAgentGit_();
  // Makes the agents' project operations and binds them as the tool service's project handler.
  void bindProjectControl_();
  // Binds the tool service's design tokens and brand kit handlers to the open project's theme.
  void bindDesignTokens_();
  // Opens a project scaffolded for the agent, shows the studio and tells the agent it works there.
  void handOverCreatedProject_(std::string folder, std::string name);
  base::Future<void> openScaffoldedAndShow_(std::string folder);
  // Makes the agents' browser and binds it as the tool service's browser handler.
  void bindAgentBrowser_();
  // Makes the documentation service the knowledge tools answer from.
  void bindKnowledge_();
  void registerDebugHooks_();
  void registerHomeDebugHooks_();
  void createImageGeneration_();
  void bindImageGeneration_();
  void deliverGenerationJournal_(std::string journal, std::vector<std::string> images);
  // The open picture dialog for the debug report: its prompt, choice, price and attempts.
  base::Json imageGenerationReport_() const;
  // Copies the on-screen home conversation's files into a project the agent opens or creates and
  // attaches the project to its session.
  base::Future<void> carryHomeConversation_(std::string projectPath);
  base::Future<void> runCleanup_();
  base::Future<void> saveUnsavedWork_();

  std::unique_ptr<ProjectHistory> projectHistory_;
  std::unique_ptr<EditorProjectState> projectState_;
  std::shared_ptr<AnalysisNotifier> lastAnalysis_ = std::make_shared<AnalysisNotifier>(nullptr);
  std::unique_ptr<ProjectService> projectService_;
  std::unique_ptr<GitService> gitService_;
  std::unique_ptr<EditorDiagnosticsServices> diagnostics_;
  std::unique_ptr<ThemeLocaleSources> themeSources_;
  quillon::ListenerHandle manifestListener_;
  std::unique_ptr<HomeSessionStore> homeSessions_;
  std::unique_ptr<GenerationLauncher> generationLauncher_;
  std::unique_ptr<ImageGenerationHandler> imageGeneration_;
  std::unique_ptr<project::BackgroundImageFitter> imageFitter_;
  std::shared_ptr<HomeChatSlot> homeChat_;
  std::optional<std::string> homeConversationId_;
  std::shared_ptr<KeymapController> keymap_;
  std::unique_ptr<OpenClaims> openClaims_;
  std::unique_ptr<ProjectOpeningHooks> openingHooks_;
  std::unique_ptr<ProjectOpening> projectOpening_;
  std::unique_ptr<ProjectTemplateRepository> templateRepository_;
  std::unique_ptr<ProjectsDirectory> projectsDirectory_;
  // The projects folder's refusals and restorations, told to the platform's storage access.
  quillon::ListenerHandle projectsFolderAccess_;
  std::unique_ptr<ProjectScaffolding> projectScaffolding_;
  std::unique_ptr<WorkspaceServices> workspace_;
  std::unique_ptr<StudioAppUpdates> appUpdates_;
  std::unique_ptr<StudioBrandKits> brandKits_;
  std::unique_ptr<StudioFontLibraries> fontLibraries_;
  // The sweeps' outdated font and icon font copies, per project folder for 15 minutes.
  std::unique_ptr<OutdatedArtifacts> outdatedArtifacts_;
  std::shared_ptr<EditorSaveStatus> saveStatus_;
  std::unique_ptr<app::ProjectWindowManager> windowManager_;
  std::unique_ptr<EditorWindowTitle> windowTitle_;
  std::unique_ptr<StudioExitSignal> exitSignal_;
  std::unique_ptr<DebugControlServer> debugServer_;
  // The answerers of documentation questions, one per agent back end, dropped on each project
  // change; and the service that asks them. Made before the tool service that calls them, and
  // gone after it.
  std::unique_ptr<KnowledgeDrivers> knowledgeDrivers_;
  // The recipe library in use: the installed pack, or a newer one from the store.
  std::unique_ptr<KnowledgeLibraryUpdate> knowledgeLibrary_;
  std::unique_ptr<KnowledgeService> knowledge_;
  std::unique_ptr<EmbeddedMcpService> mcpService_;
  std::shared_ptr<AgentGitTools> agentGit_;
  std::unique_ptr<ProjectConsentGate> consentGate_;
  std::unique_ptr<ProjectControl> projectControl_;
  // The agents' headless browser; closed when the open project changes.
  std::unique_ptr<BrowserControl> agentBrowser_;
  // The browser of the whole-page and component captures, opened and closed by each.
  std::unique_ptr<BrowserControl> componentBrowser_;
  // The first registered agent (the router once installed), disposed at exit.
  std::shared_ptr<agents::AgentInterface> agent_;
  std::unique_ptr<AgentPhaseWatch> phaseWatch_;
  base::StreamSubscription agentBillingSubscription_;
  std::unique_ptr<EditorPlatform> platform_;
  std::shared_ptr<ChromeAssetLoader> chromeAssets_;
  std::unique_ptr<ChatImageStore> chatImages_;
  std::vector<std::weak_ptr<const ChatPanelModel>> chatPanels_;
  std::unique_ptr<PlatformVersionHistorySync> versionHistorySync_;
  std::unique_ptr<VersionHistorySession> versionHistory_;
  std::unique_ptr<ProjectBuildsSession> buildsSession_;
  std::shared_ptr<const analysis::BuilderRegistry> baseRegistry_;
  std::unique_ptr<ProjectBuilderRegistry> projectBuilders_;
  std::optional<std::vector<InstallableSkill>> bundledSkills_;
  std::function<void(int)> exitProcess_;
  quillon::ListenerHandle projectPathListener_;
  quillon::ListenerHandle vocabularyListener_;
  base::StreamSubscription projectDataSubscription_;
  base::StreamSubscription projectFilesSubscription_;
  std::optional<base::Future<void>> cleanupRun_;
  int projectPathChanges_ = 0;
  int agentBackendRevision_ = 0;
  quillon::ValueNotifier<int> projectDataRevision_{0};
  WorkspaceContextValue workspaceContext_;
};

}  // namespace tovik::editor
