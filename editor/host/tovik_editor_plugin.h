#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/interface/attachment_ref.h"
#include "app/editor/project_window_manager.h"
#include "app/editor/studio_editor_link.h"
#include "app/plugins/tovik_interface.h"
#include "base/async/future.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "editor/core/chat/workspace_context_value.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/host/editor_host_slots.h"
#include "editor/host/editor_services.h"
#include "editor/plugin/agent_phase_watch.h"
#include "editor/plugin/home_chat_slot.h"
#include "editor/services/git/ambient_recipe.h"
#include "editor/services/image_generation/image_generation_host_actions.h"
#include "editor/services/skills/installable_skill.h"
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
class ChatDraftKeeper;
class ChatImageStore;
class ChatPanelModel;
class VersionHistorySession;
struct PlatformVersionHistorySync;
class BrowserControl;
class EditorDiagnosticsServices;
class EmbeddedMcpService;
class StudioParts;
class KnowledgeDrivers;
class KnowledgeLibraryUpdate;
class KnowledgeService;
class DebugControlServer;
class EditorPlatform;
class EditorProjectState;
class EditorSaveStatus;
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
class ProjectHistory;
class ProjectOpening;
class ProjectScaffolding;
class ProjectService;
class ProjectTemplateRepository;
class ProjectsDirectory;
class StudioAppUpdates;
class StudioBrandKits;
class StudioFontLibraries;
class StudioExitSignal;
struct StudioShellServices;
class ThemeLocaleSources;
class WorkspaceServices;

// The editor's plug-in: one object per process over the editor's services, which follows the open
// project, starts what the studio runs and tears down on exit.
// survives-wait(this): the studio's one plug-in, a process-wide object that outlives the event loop.
class TovikEditorPlugin final : public app::TovikInterface {
 public:
  // Makes the slots the program hands the plug-in; they may keep the plug-in to call it later.
  using SlotMaker = std::function<EditorHostSlots(TovikEditorPlugin& plugin)>;
  // Makes the process's plug-in over `env`, with the program's slots. The first call, or the first
  // `instance()`, decides: later ones answer the plug-in already made.
  static TovikEditorPlugin& install(EditorHostEnv env, SlotMaker slots);
  // The process's plug-in, made without slots when the program made none.
  static TovikEditorPlugin& instance();
  // Hands the singleton to the plug-in manager.
  static void registerWith();
  ~TovikEditorPlugin() override;

  base::Future<void> initialize() override;
  void registerTovikBuilders() override;
  std::string toString() const override { return "TovikEditorPlugin"; }

  // The editor's services, made with the plug-in.
  EditorServices& services() { return *services_; }
  ProjectHistory& projectHistory() { return *services_->projectHistory; }
  EditorProjectState& projectState() { return *services_->projectState; }
  // The active document's latest analysis, which the code editor writes and the "EditorState"
  // element and the studio read.
  const std::shared_ptr<AnalysisNotifier>& lastAnalysis() const { return services_->lastAnalysis; }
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
  const std::shared_ptr<EditorSaveStatus>& saveStatus() const { return services_->saveStatus; }
  // The brand kit library and the open project's kit, made on first use.
  StudioBrandKits& brandKits();
  // The kit editor's font and icon font libraries, made on first use.
  StudioFontLibraries& fontLibraries();
  app::ProjectWindowManager& projectWindowManager() { return *windowManager_; }
  // Replaces the single-window default (none restores it); `initialize` opens its launch project
  // after the first frame.
  void setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager);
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
  // The studio chat's unsent texts, kept while its pane is gone.
  ChatDraftKeeper& chatDrafts();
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
  // The editor's element builders, in registration order; defined in the shell's layer
  // (editor/shell/editor_shell/plugin_element_builders.cpp), which sees every builder.
  std::vector<render::TovikElementBuilderPtr> elementBuilders();
  // What the studio shell and its panes use of the editor, over this plug-in's services.
  std::shared_ptr<const StudioShellServices> studioShellServices();

  // The element vocabulary read at start; none in the guest preview process.
  const std::shared_ptr<const analysis::BuilderRegistry>& baseRegistry() const { return services_->baseRegistry; }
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
  // The parts on screen as typed sessions (the preview, the code editor), for the whole run.
  StudioParts& studioParts();

  // The one card at a time on which agents' project and git network requests wait.
  ProjectConsentGate& consentGate();

  // The registered agent (the router over the back ends), which the chat pane talks to; none
  // before initialisation and in the guest preview process.
  std::shared_ptr<agents::AgentInterface> agent() const { return services_->agent; }

  // The loopback control server, only while TOVIK_DEBUG_CONTROL asks for it.
  DebugControlServer* debugServer() const { return debugServer_.get(); }
  // The studio shell lends its state report and inspection bus while it lives; detaching drops
  // the report, and the bus when it is still this one.
  void attachStudioShell(StudioShellLink link) { shellLink_ = std::move(link); }
  void detachStudioShell(const GuestInspectorBus* inspectorBus);
  const StudioShellLink& studioShell() const { return shellLink_; }
  GuestInspectorBus* studioInspectorBus() const { return shellLink_.inspectorBus; }
  // What the product window lent when it registered; empty before and without one.
  const ProductWindowLink& productWindow() const { return productLink_; }
  // The program's slots, given when the plug-in was made.
  const StudioChatPaneFactory& chatPaneFactory() const { return slots_.chatPaneFactory; }
  const std::function<quillon::ViewRef(quillon::BuildContext& context)>& brandKitChatPane() const {
    return slots_.brandKitChatPane;
  }
  // Switches the router to another back end, remembers it in the user's back-end file and drops
  // a waiting consent card; false when the agent is no router or the id is already active.
  bool selectAgentBackend(const std::string& id);
  // Counts the switches, for the views that show the active back end.
  int agentBackendRevision() const { return agentBackendRevision_; }

  // Home generation: a prompt from the home screen starts an agent in a home session's folder,
  // with the files the composer staged, behind the credit check; the session id, or none when
  // refused.
  std::optional<std::string> startHomeGeneration(const std::string& prompt,
                                                 std::vector<agents::AttachmentRef> attachments = {});
  // Reopens a home session: its project opens in the studio, the agent is told where it works and
  // asked to resume there on the next turn. Answers what to show for a session without a project
  // (its title, else its prompt); none for an unknown one or one whose project opens.
  std::optional<std::string> resumeHomeSession(const std::string& id,
                                               const std::function<void(const std::string&)>& openProject);
  GenerationLauncher& generationLauncher();
  // A prompt the studio's route carries: a generation with the agent back end, not awaited.
  void launchRoutePrompt(const std::string& prompt);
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
  base::Future<bool> handleImageGenerationHostAction(ImageGenerationPlace place, std::string action);
  HomeChatSlot* homeChat();
  // The kit being edited, for the chat panels' messages; none when nothing.
  WorkspaceContextValue& workspaceContext() { return services_->workspaceContext; }
  // Counts the open project's data changes (theme, strings, fonts, icons), after the theme and
  // locale sources were refreshed.
  quillon::ValueListenable<int>& projectDataChanges() { return projectDataRevision_; }

  // Observable state for tests and the studio's views.
  int projectPathChanges() const { return projectPathChanges_; }
  bool hasProjectDataSubscription() const { return projectDataSubscription_.isActive(); }
  bool hasProjectFilesSubscription() const { return projectFilesSubscription_.isActive(); }
  int projectDataRevision() const { return projectDataRevision_.value(); }

 private:
  TovikEditorPlugin(EditorHostEnv env, const SlotMaker& slots);
  // The services' share of the plug-in: the opening steps' defaults and the tool service.
  EditorHostEnv completeEnv_(EditorHostEnv env);
  void onProjectPathChanged_(const std::optional<std::string>& path);
  // Loads the project's own vocabulary, then sweeps the project with it.
  base::Future<void> loadProjectVocabulary_(std::optional<std::string> path);
  void watchProjectForDiagnostics_(const std::optional<std::string>& path);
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

  EditorHostSlots slots_;
  std::unique_ptr<EditorServices> services_;
  ProductWindowLink productLink_;
  StudioShellLink shellLink_;
  quillon::ListenerHandle manifestListener_;
  std::unique_ptr<ImageGenerationHandler> imageGeneration_;
  // What the progress reads as while there is no picture generation.
  std::unique_ptr<ImageGenerationProgressValue> noGeneration_;
  std::unique_ptr<project::BackgroundImageFitter> imageFitter_;
  std::shared_ptr<HomeChatSlot> homeChat_;
  std::optional<std::string> homeConversationId_;
  std::unique_ptr<WorkspaceServices> workspace_;
  std::unique_ptr<StudioAppUpdates> appUpdates_;
  std::unique_ptr<app::ProjectWindowManager> windowManager_;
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
  // The agents' headless browser; closed when the open project changes.
  std::unique_ptr<BrowserControl> agentBrowser_;
  // The browser of the whole-page and component captures, opened and closed by each.
  std::unique_ptr<BrowserControl> componentBrowser_;
  std::unique_ptr<AgentPhaseWatch> phaseWatch_;
  base::StreamSubscription agentBillingSubscription_;
  std::unique_ptr<ProjectBuildsSession> buildsSession_;
  std::function<void(int)> exitProcess_;
  quillon::ListenerHandle projectPathListener_;
  quillon::ListenerHandle vocabularyListener_;
  base::StreamSubscription projectDataSubscription_;
  base::StreamSubscription projectFilesSubscription_;
  std::optional<base::Future<void>> cleanupRun_;
  int projectPathChanges_ = 0;
  int agentBackendRevision_ = 0;
  quillon::ValueNotifier<int> projectDataRevision_{0};
};

}  // namespace tovik::editor
