#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "agent_tools/studio/preview_session.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "app/debounce/debouncer.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"
#include "base/loop/timer.h"
#include "editor/core/preview/preview_node_records.h"
#include "editor/core/preview/preview_overrides.h"
#include "editor/edit_canvas/artboard_cell.h"
#include "editor/preview/panel/agent_preview_control.h"
#include "editor/preview/panel/preview_board_editor.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/preview/panel/preview_reaction.h"
#include "editor/preview/panel/preview_settings.h"
#include "editor/preview/panel/preview_toolbar_facts.h"
#include "editor/preview/panel/previewable_text_check.h"
#include "editor/preview/panel/runtime_issue_lines.h"
#include "editor/preview/panel/runtime_issue_record.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"
#include "quillon/services/encodable_value.h"
#include "web/compile_warning.h"

namespace tovik::preview_engine {
class EmbeddedQuillonBridge;
class EmbeddedQuillonEngine;
struct BridgeEvent;
}  // namespace tovik::preview_engine

namespace quillon {
class FocusNode;
class MemoryImageProvider;
}  // namespace quillon

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::project {
struct BuildConfiguration;
struct TovikColors;
}

namespace tovik::agent_tools {
struct RecordsRequest;
struct SetDataRequest;
struct SetStateRequest;
}  // namespace tovik::agent_tools

namespace tovik::editor {

class EditorContentProvider;
class InsertionOrderedSet;
class PreviewPanelSession;
class LivePreviewBackend;
class PreviewRouteCover;
class WebPreviewLauncher;
class WebPreviewHandoff;
class WebPreviewServer;
class QuillonEmbeddedBackend;

// What keeps the preview from showing the project, told in the preview area and filed in the
// problems list under the file it is about.
struct PreviewEntryProblem {
  std::string file;
  std::string message;
  // The same in Russian, for the Russian studio's panel and problems list.
  std::string messageRu;
  // The message in the studio's language.
  const std::string& in(const editor_ui::EditorLocalizations& texts) const;
  bool operator==(const PreviewEntryProblem&) const = default;
};

// The one state of the preview panel: settings, guest engine, render requests, runtime issues
// and the agents' handlers all hang on it.
class PreviewPanelWidgetState : public quillon::StateOf<PreviewPanelWidget>,
                                public PreviewControlHost,
                                private PreviewBoardEditorHost {
 public:
  // The texts a render was given, by path.
  using RenderedTexts = std::shared_ptr<const PreviewOverrides>;
  static constexpr std::chrono::milliseconds kScreenIssuesDelay{400};
  // A guest still drawing its first frame answers "not rendered yet"; the panel asks again.
  static constexpr int kScreenIssuesAttempts = 25;
  static constexpr std::chrono::milliseconds kInspectPollPeriod{1200};
  static constexpr std::chrono::seconds kRestartReadyWait{8};
  // A guest that ends is started again; after this many ends in a row the panel says the
  // preview stopped and waits for Restart. A guest that ran this long starts the count afresh.
  static constexpr int kMaxGuestRestartsInARow = 3;
  static constexpr std::chrono::seconds kSteadyGuestRun{30};
  static constexpr std::chrono::milliseconds kSnapshotEvictionDelay{150};
  static constexpr std::chrono::milliseconds kRevealLimit{400};
  static constexpr std::chrono::milliseconds kLayoutSettleDelay{220};

  PreviewPanelWidgetState();
  ~PreviewPanelWidgetState() override;

  void initState() override;
  void didChangeDependencies() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  // Asks for a render of the current entry with the current unsaved texts after the debounce.
  void renderPreview(RenderForce force = RenderForce::no) override;
  // False when a restart already runs.
  base::Future<bool> hotRestartPreview() override;
  // Unsaved texts by path: the active editor document when open, and the panel's own document,
  // each the storage its holder shares.
  PreviewOverrides buildOverrides() const;

  // Agent preview control.
  const PreviewSettings& previewSettings() const override { return settings_; }
  void changePreviewSettings(const PreviewSettings& settings) override;
  const project::ProjectManifest* loadedManifest() const override;
  PreviewTarget currentPreviewTarget() const override;
  const std::vector<analysis::FindingText>& renderErrors() const override { return renderErrors_; }
  const std::vector<std::string>& renderWarnings() const override { return renderWarnings_; }
  void selectPreviewConfig(const std::optional<std::string>& name) override;
  void persistPreviewSettings() override;
  WebBackend* runningWebBackend() override;
  // The page the preview targets on the website server: the site's root for a chosen
  // configuration, the active document's page otherwise; none while the server has no address.
  std::optional<std::string> webTargetUrl() override;

  const std::vector<std::string>& availableLocales() const { return availableLocales_; }
  // The guest's issues by file key, as they are filed until it clears them.
  const std::map<std::string, std::vector<RuntimeIssueRecord>>& runtimeIssues() const { return runtimeIssues_; }
  bool hasGuest() const { return bridge_ != nullptr; }
  const std::optional<PreviewEntryProblem>& entryProblem() const { return entryProblem_; }
  // Why project.json cannot be read, as the preview says it; none while it can.
  std::optional<PreviewEntryProblem> manifestProblem() const;
  // What is wrong with the project whatever the preview shows: an unreadable project.json, else
  // an entry document that is not there.
  std::optional<PreviewEntryProblem> projectProblem() const;
  bool restarting() const { return restarting_; }
  bool selectMode() const { return selectMode_; }
  const std::shared_ptr<preview_engine::EmbeddedQuillonEngine>& engine() const { return engine_; }
  bool frozen() const { return frozen_; }
  bool capturing() const { return capturing_; }

  // Still-image cover: whether a route covers the panel, the still image standing in for the
  // guest, and what the last build did with them.
  const PreviewRouteCover& routeCover() const { return *routeCover_; }
  bool hasSnapshot() const { return snapshot_ != nullptr; }
  bool guestHidden() const { return guestHidden_; }
  bool placeholderShown() const { return placeholderShown_; }
  bool revealing() const { return revealing_; }
  bool layoutSettling() const { return layoutSettling_; }
  // The guest's window is visible again: the still image can go.
  void endReveal();
  // A press or key over the preview while the still image of a layout change covers it: the
  // image goes at once, so the input reaches the app rather than a picture of it.
  void yieldCoverToInput();
  // Whether the still image gives way to input (it covers only for a settling layout).
  bool coverYieldsToInput() const;

  // Edit mode: the design board, its edit commands and their writes.
  PreviewBoardEditor& boardEditor() { return *boardEditor_; }
  [[nodiscard]] EditSelectionController* editSelection() const { return view().editSelection; }
  // Builds the layer over each artboard of the board (none: the artboards are shown bare).
  void setBoardOverlayBuilder(ArtboardOverlayBuilder builder);

  // Toolbar.
  PreviewToolbarFacts toolbarFacts() const;
  // Performs a "preview:" action of the toolbar.
  void onPreviewToolbarAction(const std::string& action);
  void cyclePreviewSource();
  void cyclePreviewLocale();
  void setPreviewLocale(const std::optional<std::string>& code);
  void toggleSelectMode();
  // Select mode is on, or an element is selected.
  bool isPickerActive() const;
  // The chosen locale, else the one of the project's that best matches the system's languages.
  std::optional<std::string> effectiveLocale() const;
  std::optional<std::string> systemMatchedLocale() const;
  // What the toolbar names: the effective locale, else the project's first.
  std::optional<std::string> shownLocale() const;

  // Screen facts of the frame shown, with the configuration's target; none without a guest.
  base::Future<std::optional<base::Json>> screenFacts();
  // Runs the screen checks on fresh facts and files their findings under their source lines.
  // Null when the frame's texts are not known (a served page).
  base::Future<void> publishScreenIssues(RenderedTexts renderedWith, int attemptsLeft = kScreenIssuesAttempts);
  // A PNG of the preview at pixel ratio 2, or none.
  base::Future<std::optional<std::vector<std::uint8_t>>> capturePreview();
  // The toolbar's screenshot: a PNG at pixel ratio 2 saved where the user chooses.
  base::Future<void> captureAndSave();
  // A still image of the preview stands in for it until the unfreeze.
  base::Future<void> freezeForCapture();
  void unfreezeAfterCapture();
  // The back end operations go to; null without a guest.
  LivePreviewBackend* currentBackend() const;
  // What the preview shows, for the studio's debug report: the toolbar's language, where the guest
  // sits in the window (logical pixels), and its elements and variables as the guest tells them.
  base::Future<base::Json> debugReport();
  // The guest view's rectangle in the window; none while it is not laid out.
  std::optional<quillon::Rect> guestRect() const;

  // Website mode: a configuration of a kind with a registered back end is served by a local
  // server and shown as a web page.
  bool usesExternalBackend() const;
  WebPreviewServer* webServer() const { return webServer_.get(); }
  const std::optional<std::string>& webUrl() const { return webUrl_; }
  // The target address with a one-use ticket, as a browser outside the studio must open it: each
  // call issues a new ticket.
  std::optional<std::string> webTargetOneUseUrl();
  // The served site's cookie as DevTools Network.setCookie parameters; none while none is served.
  std::optional<base::Json> webPreviewSiteCookie() const;
  // The cookie value of the studio's own web view for the server's current port.
  std::string embeddedWebSession();
  std::optional<std::string> webPreviewToken() const;
  int webEpoch() const { return webEpoch_; }
  bool chromeMissing() const { return chromeMissing_; }
  const std::vector<web::CompileWarning>& webWarnings() const { return webWarnings_; }
  // Brings website mode in line with the effective configuration.
  base::Future<void> syncWebPreview();
  // The page in a browser app window; a second call while it is open moves it to the target.
  base::Future<void> openWebPreviewWindow();
  // The page in the desktop's browser.
  void openWebInBrowser();
  // The open app window's profile folder, empty while none is open.
  std::string webAppWindowProfile() const;

 private:
  friend class PreviewPanelSession;
  // Gives the shell's edit session this panel's runner and base texts.
  void attachEditSession();
  // View.
  quillon::ViewRef buildSizedContent(quillon::BuildContext& context);
  quillon::ViewRef buildContent(quillon::BuildContext& context);
  quillon::ViewRef buildGuestWithCover(quillon::BuildContext& context);
  quillon::ViewRef previewPlaceholder() const;
  // The toolbar document over the native toolbar, which stays whenever the document cannot be shown.
  quillon::ViewRef buildToolbar(quillon::BuildContext& context, quillon::ViewRef selector);
  quillon::ViewRef buildNativeToolbar(quillon::BuildContext& context, quillon::ViewRef selector);
  quillon::ViewRef buildModeToggle(quillon::BuildContext& context);
  quillon::ViewRef buildBoard();

  // Edit mode's view of the panel.
  const PreviewPanelWidget& panelInputs() const override { return view(); }
  bool panelShown() const override { return mounted(); }
  void changePanel(const std::function<void()>& change) override;
  std::optional<std::string> chosenPreviewSource() const override { return settings_.previewSource; }
  std::optional<std::string> previewedLocale() const override { return effectiveLocale(); }
  base::Future<void> refreshLocaleSources() override;

  // Website mode.
  base::Future<void> stopWebPreview();
  static std::optional<std::string> readProjectSource(const std::string& root, const std::string& file);
  void renderWeb();
  base::Future<void> runWebRender();
  base::Future<void> reloadWeb();
  void onWebElementSelected(const base::Json& message);
  void onWebPageRendered();
  void onWebWarnings();
  void publishWebWarnings(const std::vector<web::CompileWarning>& warnings);
  quillon::ViewRef buildWebContent(quillon::BuildContext& context);
  quillon::ViewRef buildLiveOverlay(quillon::Size frame);
  quillon::ViewRef buildWebWarningsBanner(const project::TovikColors& colors,
                                          const editor_ui::EditorLocalizations& texts) const;

  // Core.
  void seedFromProjectState();
  base::Future<void> refreshAvailableLocales();
  void onProjectLoaded();
  void subscribeTovikChanges();
  void subscribeAmbientChanges();
  void subscribeAssetChanges();
  // Carries out how the preview follows a change; `paths` are the changed pictures.
  void react(PreviewReaction reaction, const InsertionOrderedSet& paths);
  void react(PreviewReaction reaction);
  // The changed paths that are documents of the open project.
  std::set<std::string> projectDocumentsAmong(const InsertionOrderedSet& paths) const;
  void onRenderTimer();
  base::Future<void> runRender(bool force);
  base::Future<std::optional<std::string>> resolveConfigEntryPath();
  // The manifest's entry document when it exists: what the preview shows while a file that is not
  // a document is in front.
  base::Future<std::optional<std::string>> resolveProjectEntryPath();
  // The problem of an entry that cannot be resolved: the manifest's, or its entry file missing.
  std::optional<PreviewEntryProblem> missingEntryProblem(
      const project::BuildConfiguration* configuration) const;
  // An entry whose text (unsaved, else on disk) is not text.
  base::Future<std::optional<PreviewEntryProblem>> unreadableEntryProblem(
      std::string entry, PreviewOverrides overrides);
  void setEntryProblem(std::optional<PreviewEntryProblem> problem);
  void onManifestProblemChanged();
  void onManifestChanged();
  std::string projectRelative(const std::string& path) const;
  base::Future<bool> overridesEffectivelyEqual(PreviewOverrides overrides);
  // Whether the guest was given every one of these files' texts with the last render, so that
  // their change on disk (the studio's own save) cannot change what it shows.
  bool guestHoldsTextsOf(const InsertionOrderedSet& paths) const;
  base::Future<bool> restartGuest();
  std::optional<quillon::Size> effectiveSize() const { return settings_.effectiveSize(); }
  void onCoverChanged();
  base::Future<void> refreshSnapshot();
  void beginReveal();
  void scheduleSnapshotEviction();
  void onLayoutBusyChanged();
  static bool layoutBusy();
  void showSnackBar(const std::string& message) const;
  // Decodes the still image ahead into the image cache; false when the panel went meanwhile.
  base::Future<bool> precacheSnapshot(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  void dropSnapshot();

  // Guest.
  base::Future<void> initEmbeddedEngine();
  void onGuestEvent(const preview_engine::BridgeEvent& event);
  void onGuestReady();
  // The guest's connection ended without the studio ending it (a crash, a kill).
  void onGuestEnded();
  void onGuestError(const base::Json& data);
  void onGuestWarning(const base::Json& data);
  void onGuestSelected(const base::Json& data);
  void rememberRuntimeIssue(const analysis::FindingText& message, const std::optional<std::string>& file,
                            std::optional<std::int64_t> offset, const std::string& wire);
  std::int64_t lineForOffset(const std::string& file, std::int64_t offset) const;
  // The text of a file the guest's issue names: the panel's document itself, else a read of it.
  std::shared_ptr<const std::string> issueSourceText(const std::string& path) const;
  std::optional<std::string> readSource(const std::string& path) const;
  void publishRuntimeIssues();
  // Files the guest's issues at the next frame: a render of a long document sends them one
  // message at a time, and each filing hands the whole list on.
  void publishRuntimeIssuesNextFrame();
  void openCodeForSelectedElement(const base::Json& source);
  void publishGuestSelection(const std::string& id, const base::Json& source);
  void onInspectorBusChanged();
  // The bus while its preview slots are this panel's; none once a newer panel took them.
  GuestInspectorBus* ownedInspectorBus() const;
  void bindInspectorBus();
  void unbindInspectorBus();
  void bindGuestHandlers(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge);
  void unbindGuestHandlers();
  void changeSelectMode(bool enabled);
  void startInspectPolling() override;
  void stopInspectPolling() override;
  base::Future<void> pollInspectTree();
  void sendAppearance();
  void pushEnvironment();
  base::Future<base::Json> setDataFromAgent(agent_tools::SetDataRequest request);
  base::Future<base::Json> runtimeLens();
  base::Future<base::Json> recordsFromAgent(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge,
                                            agent_tools::RecordsRequest request);
  // The storage rows and record collections the inspector shows; none without a guest.
  base::Future<
      std::optional<std::pair<std::vector<InspectorCollectionRow>, std::vector<InspectorStorageRow>>>>
  loadInspectorData();
  base::Future<base::Json> setStateFromAgent(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge,
                                             agent_tools::SetStateRequest request);
  base::Future<base::Json> inspectStateFromAgent(
      std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge);
  // {"selection": ...} alone: the guest's variables are neither asked for nor turned into JSON.
  base::Future<base::Json> inspectSelectionFromAgent(
      std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge);
  base::Future<base::Json> screenFactsForAgent();
  const project::BuildConfiguration* effectiveConfiguration() const;
  void releaseGuest();
  bool frameSawFileOf(const std::optional<std::string>& file, const RenderedTexts& renderedWith) const;
  std::vector<std::string> agentProjectFiles() const;
  // The same, walked on a worker where the editor hands the walk out: a large project's tree
  // would hold the loop after every frame.
  base::Future<std::vector<std::string>> agentProjectFilesOffLoop() const;
  // The code editor's texts, unsaved ones included; none without a code editor that offers them.
  const EditorContentProvider* openTexts() const;

  base::Lifetime life_;
  std::unique_ptr<PreviewPanelSession> session_;
  agent_tools::PreviewSessionRegistration sessionRegistration_;
  PreviewSettings settings_;
  std::vector<std::string> availableLocales_;

  base::Timer renderTimer_;
  bool pendingForce_ = false;
  std::optional<std::string> lastEntryPath_;
  // Shared with the screen-issues timer of the same render, not copied: the texts can be large.
  RenderedTexts lastOverrides_;
  base::Timer screenIssuesTimer_;
  // Which publishScreenIssues call is the newest: an older one's checks, finished later, are dropped.
  std::uint64_t screenIssuesRun_ = 0;
  std::optional<base::StreamSubscription> tovikChangesSub_;
  std::optional<base::StreamSubscription> ambientChangesSub_;
  std::optional<base::StreamSubscription> assetChangesSub_;
  std::optional<quillon::ListenerHandle> loadedListener_;
  std::optional<quillon::ListenerHandle> manifestListener_;
  std::optional<quillon::ListenerHandle> manifestProblemListener_;
  std::optional<PreviewEntryProblem> entryProblem_;
  std::optional<quillon::ListenerHandle> busListener_;
  bool restarting_ = false;
  base::Timer restartLimit_;
  // The new guest of a restart ended before the restart was over (it died at its start): the
  // restart stops waiting for it and then counts its end as any other.
  bool endedWhileRestarting_ = false;
  std::shared_ptr<base::Promise<void>> restartWait_;
  // The guest's restarts since it last ran steadily, when it started, and whether the panel
  // gave up on it until the person restarts it.
  int guestRestartsInARow_ = 0;
  std::chrono::steady_clock::time_point guestStartedAt_{};
  bool guestStopped_ = false;

  std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine_;
  std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge_;
  std::shared_ptr<QuillonEmbeddedBackend> embeddedBackend_;
  std::optional<base::StreamSubscription> guestEventsSub_;
  std::shared_ptr<base::Promise<void>> engineReady_;
  // The messages of the guest's errors, each the text its runtime issue holds.
  std::vector<analysis::FindingText> renderErrors_;
  // Views of renderErrors_' texts, for the check each of the guest's errors makes.
  std::unordered_set<std::string_view> renderErrorsSeen_;
  std::vector<std::string> renderWarnings_;
  std::map<std::string, std::vector<RuntimeIssueRecord>> runtimeIssues_;
  // The frame callback that files the issues the guest sent since the last filing.
  std::optional<int> runtimeIssuesFrame_;
  // The lines of the file the guest's last issue named: a render's issues usually all name one
  // file, which would otherwise be read and scanned whole for each of them.
  mutable std::optional<RuntimeIssueLines> runtimeIssueLines_;
  // The entry's check for text the guest can parse, which reads only what changed.
  PreviewableTextCheck previewableCheck_;
  // The project's files, listed once for all the issues filed together (a render of a large
  // document sends thousands).
  std::optional<std::vector<std::string>> runtimeIssueProjectFiles_;
  base::Timer inspectPollTimer_;
  bool pollInFlight_ = false;
  // The guest's stamp of the tree the inspector shows; a poll asks whether it is still current.
  std::optional<std::string> polledTree_;
  bool selectMode_ = false;
  std::optional<std::string> lastBusSelection_;
  bool frozen_ = false;
  bool capturing_ = false;
  std::shared_ptr<const std::vector<std::uint8_t>> snapshot_;
  std::shared_ptr<const quillon::MemoryImageProvider> snapshotImage_;

  std::unique_ptr<PreviewRouteCover> routeCover_;
  std::optional<quillon::ListenerHandle> coverListener_;
  std::optional<quillon::ListenerHandle> resizeDragListener_;
  std::optional<quillon::ListenerHandle> layoutBusyListener_;
  bool snapshotInFlight_ = false;
  app::Debouncer snapshotEviction_{kSnapshotEvictionDelay};
  bool guestHidden_ = false;
  bool placeholderShown_ = false;
  bool revealing_ = false;
  base::Timer revealTimer_;
  bool layoutSettling_ = false;
  base::Timer layoutSettleTimer_;
  // Input took the preview back from the cover of the current layout change.
  bool coverYielded_ = false;

  std::shared_ptr<PreviewBoardEditor> boardEditor_;
  EditSessionController* attachedSession_ = nullptr;
  ArtboardOverlayBuilder boardOverlayBuilder_;
  // Takes the board's undo and redo keys.
  std::unique_ptr<quillon::FocusNode> boardFocusNode_;
  // Keeps the guest view's state (its focus and the size it last sent) wherever the content puts it.
  quillon::KeyRef guestKey_;

  std::shared_ptr<WebPreviewServer> webServer_;
  std::shared_ptr<LivePreviewBackend> externalBackend_;
  // Opens and closes the separate browser window; lives as long as the panel.
  std::shared_ptr<WebPreviewLauncher> webLauncher_;
  // The pages that hand "Open in browser"'s one-use address to the browser, each removed once
  // its ticket is worth nothing.
  struct BrowserHandoff {
    std::shared_ptr<WebPreviewHandoff> page;
    base::Timer expiry;
  };
  std::list<BrowserHandoff> browserHandoffs_;
  // The port and cookie value of the web view's browser.
  std::pair<std::uint16_t, std::string> embeddedWebSession_;
  std::optional<std::string> webUrl_;
  int webEpoch_ = 0;
  bool chromeMissing_ = false;
  std::vector<web::CompileWarning> webWarnings_;
  std::map<std::string, std::vector<analysis::TovikIssue>> webRuntimeIssues_;
  std::optional<base::StreamSubscription> webSelectedSub_;
  std::optional<base::StreamSubscription> webTreeSub_;
  std::optional<quillon::ListenerHandle> webWarningsListener_;
};

}  // namespace tovik::editor
