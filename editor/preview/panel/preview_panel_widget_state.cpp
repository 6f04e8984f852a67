/*
 * Runs the life of the preview panel: it starts a guest engine, turns edits, settings and file
 * changes into renders, and takes it all down again. Most requests to draw meet in renderPreview,
 * which sets a debounce timer; the timer starts runRender, which settles the entry path, gathers
 * the unsaved texts, drops a request equal to the last one and hands the rest to the backend.
 * pendingForce_, lastEntryPath_ and lastOverrides_ carry state between those steps. When the
 * external backend is in use, renders and reloads go to the web side instead. runRender and
 * restartGuest take a token from life_ before they suspend, since the panel may be gone when they
 * resume.
 */
#include "editor/preview/panel/preview_panel_widget_state.h"

#include <algorithm>
#include <utility>

#include "base/async/exception_text.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/insertion_ordered_set.h"
#include "editor/core/project/project_service.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/preview/backends/quillon_embedded_backend.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_locales.h"
#include "editor/preview/panel/preview_panel_session.h"
#include "editor/preview/panel/preview_route_cover.h"
#include "editor/preview/panel/preview_target.h"
#include "editor/preview/web/web_preview_launcher.h"
#include "editor/preview/web/web_preview_server.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/protocol/preview_bridge_names.h"
#include "project/manifest/project_manifest.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/binding.h"
#include "quillon/views/global_key.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

// A text this large costs the loop tens of milliseconds to hand to the guest, and the guest far
// longer to show: its render waits for a pause in typing rather than going after each letter.
constexpr std::size_t kLargeRenderBytes = 1024 * 1024;
// A floor under the panel's own debounce, not a replacement for it: with debounceMs at 300 a large
// text waits 450 ms, with 600 it still waits 600.
constexpr std::chrono::milliseconds kLargeRenderPause{450};

// Compares the paths alone, pair by pair in iteration order; whether the texts agree is the
// caller's business. The size test comes first because this form of std::equal would read past the
// end of a shorter b.
bool sameFiles(const PreviewOverrides& a, const PreviewOverrides& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return x.first == y.first; });
}

}  // namespace

std::unique_ptr<quillon::State> PreviewPanelWidget::createState() const {
  return std::make_unique<PreviewPanelWidgetState>();
}

// The board editor is shared rather than solely owned because the closures given to the edit
// session hold it too.
PreviewPanelWidgetState::PreviewPanelWidgetState()
    : session_(std::make_unique<PreviewPanelSession>(*this)),
      routeCover_(std::make_unique<PreviewRouteCover>()),
      boardEditor_(std::make_shared<PreviewBoardEditor>(static_cast<PreviewBoardEditorHost&>(*this))),
      boardFocusNode_(std::make_unique<quillon::FocusNode>("edit-board")),
      guestKey_(std::make_shared<quillon::GlobalKey>("preview-guest")),
      webLauncher_(std::make_shared<WebPreviewLauncher>()) {}
// Defaulted here, where the owned types are complete, as a unique_ptr needs to delete them. The
// orderly shutdown is in dispose.
PreviewPanelWidgetState::~PreviewPanelWidgetState() = default;

// Settings are seeded before the engine starts, and the host is told last, when the listeners are
// in place. The engine start is not awaited, so `attach` must not count on a guest that is ready.
void PreviewPanelWidgetState::initState() {
  attachEditSession();
  seedFromProjectState();
  base::detach(refreshAvailableLocales());
  if (EditorProjectState* state = view().projectState)
    loadedListener_ = state->loaded.addListener([this] { onProjectLoaded(); });
  // The newest panel owns the inspector bus and the preview session: an older panel's handlers go
  // now, and that panel, going later, leaves this one's alone.
  if (GuestInspectorBus* bus = view().inspectorBus) {
    bus->hooksOwner = this;
    unbindInspectorBus();
  }
  if (StudioParts* parts = view().parts) sessionRegistration_ = parts->previews().enroll(*session_);
  subscribeTovikChanges();
  subscribeAmbientChanges();
  subscribeAssetChanges();
  if (ProjectService* service = view().projectService) {
    manifestListener_ = service->manifest.addListener([this] { onManifestChanged(); });
    manifestProblemListener_ = service->manifestProblem.addListener([this] { onManifestProblemChanged(); });
    // A project read before the panel came is reported all the same.
    publishRuntimeIssuesNextFrame();
  }
  if (GuestInspectorBus* bus = view().inspectorBus)
    busListener_ = bus->addListener([this] { onInspectorBusChanged(); });
  resizeDragListener_ = panelResizeDragNotifier().addListener([this] { onLayoutBusyChanged(); });
  layoutBusyListener_ = previewLayoutBusyNotifier().addListener([this] { onLayoutBusyChanged(); });
  coverListener_ = routeCover_->addListener([this] { onCoverChanged(); });
  base::detach(initEmbeddedEngine());
  if (view().attach) view().attach(*this);
}

void PreviewPanelWidgetState::didChangeDependencies() { routeCover_->syncTo(context()); }

void PreviewPanelWidgetState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const PreviewPanelWidget&>(oldView);
  if (old.inspectorOpen != view().inspectorOpen) {
    if (view().inspectorOpen) {
      startInspectPolling();
    } else if (!boardEditor_->editMode()) {
      // Edit mode polls for itself.
      stopInspectPolling();
    }
  }
  // The subscriptions belong to the old service. The three subscribe methods drop their own before
  // looking at the new one; the manifest listeners are reset by hand, so that a change to no
  // service leaves none behind.
  if (old.projectService != view().projectService) {
    subscribeTovikChanges();
    subscribeAmbientChanges();
    subscribeAssetChanges();
    manifestListener_.reset();
    manifestProblemListener_.reset();
    if (ProjectService* service = view().projectService) {
      manifestListener_ = service->manifest.addListener([this] { onManifestChanged(); });
      manifestProblemListener_ = service->manifestProblem.addListener([this] { onManifestProblemChanged(); });
      publishRuntimeIssuesNextFrame();
    }
  }
  // A configuration name means nothing without a manifest. Dropping it here, before the render
  // decision below, makes the open file the entry again.
  if (settings_.previewSource && !loadedManifest()) settings_.previewSource.reset();
  const bool fileChanged = old.filePath != view().filePath;
  const TextChange& change = view().contentChange;
  // A known change tells a text put back as it was without reading both whole.
  const bool contentChanged =
      old.content != view().content &&
      (change.between(old.content, view().content)
           ? old.content->size() != view().content->size() || change.prefix + change.suffix != view().content->size()
           : *old.content != *view().content);
  if (contentChanged) boardEditor_->onEntryTextChanged();
  // The lines share the document's text: another storage of it is not kept alive by them. Lines
  // over the document follow its change rather than read the whole text again.
  if (old.content != view().content && runtimeIssueLines_) {
    if (!fileChanged && view().content && runtimeIssueLines_->text() == old.content) {
      runtimeIssueLines_->follow(view().content, change);
    } else {
      runtimeIssueLines_.reset();
    }
  }
  if (!bridge_) return;
  // With no configuration chosen the open file is the entry, so a new file or a new text renders.
  // With one chosen the entry does not follow the open file: a mere switch of files is ignored,
  // and an edit within the same file still renders.
  if (!settings_.previewSource) {
    if (fileChanged || contentChanged) renderPreview();
  } else if (contentChanged && !fileChanged) {
    renderPreview();
  }
}

// The host is told first, while the panel is still whole. Listeners and timers go before the
// guest, so that none of them starts new work on parts already released.
void PreviewPanelWidgetState::dispose() {
  if (view().detach) view().detach(*this);
  loadedListener_.reset();
  manifestListener_.reset();
  manifestProblemListener_.reset();
  busListener_.reset();
  resizeDragListener_.reset();
  layoutBusyListener_.reset();
  coverListener_.reset();
  routeCover_->dispose();
  layoutSettleTimer_.cancel();
  revealTimer_.cancel();
  snapshotEviction_.cancel();
  screenIssuesTimer_.cancel();
  // The scheduled callback would reach a panel that is gone. The binding may no longer exist at
  // this point, so it is asked for rather than assumed, and the id is cleared either way.
  if (runtimeIssuesFrame_) {
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().cancelFrameCallback(*runtimeIssuesFrame_);
    runtimeIssuesFrame_.reset();
  }
  runtimeIssueProjectFiles_.reset();
  sessionRegistration_.reset();
  tovikChangesSub_.reset();
  ambientChangesSub_.reset();
  assetChangesSub_.reset();
  renderTimer_.cancel();
  stopInspectPolling();
  // Must come before releaseGuest, after which there is no embedded backend left to take the
  // message.
  if (selectMode_) {
    if (LivePreviewBackend* backend = currentBackend()) base::detach(backend->setSelectMode(false));
  }
  unbindGuestHandlers();
  unbindInspectorBus();
  if (GuestInspectorBus* bus = ownedInspectorBus()) bus->hooksOwner = nullptr;
  releaseGuest();
  webSelectedSub_.reset();
  webTreeSub_.reset();
  webWarningsListener_.reset();
  externalBackend_.reset();
  if (std::shared_ptr<WebPreviewServer> server = std::move(webServer_)) (void)server->dispose();
  if (webLauncher_) webLauncher_->stop();
  dropSnapshot();
  // The edit session's closures share the board editor, so it can outlive the panel; it is cut off
  // from its host here instead of relying on its destruction.
  boardEditor_->detachHost();
  if (attachedSession_) attachedSession_->detach();
  // Coroutines still suspended find their token ended when they resume, and leave without touching
  // the panel.
  life_.end();
}

// The session is remembered because dispose must detach from the one attached here, even if the
// view has been given another since. The closures capture the shared editor and not the panel, so
// the editor they call stays alive as long as they do.
void PreviewPanelWidgetState::attachEditSession() {
  attachedSession_ = view().editSession;
  if (!attachedSession_) return;
  std::shared_ptr<PreviewBoardEditor> editor = boardEditor_;
  attachedSession_->attach(
      [editor](std::shared_ptr<const EditCommand> command, bool commit) {
        return editor->run(std::move(command), commit ? EditCommit::commit : EditCommit::preview);
      },
      [editor](const std::string& file) { return editor->baseContent(file); });
}

// Works from the event subscription down to the engine, whose shutdown is not awaited. Absent
// parts are skipped, so it can run on a guest that never fully started. A render in flight keeps
// its own share of the backend.
void PreviewPanelWidgetState::releaseGuest() {
  guestEventsSub_.reset();
  embeddedBackend_.reset();
  // The bridge leaves the event router and closes its stream, so no late event of this guest
  // reaches the panel.
  if (bridge_) bridge_->dispose();
  bridge_.reset();
  if (engine_) base::detach(engine_->dispose());
  engine_.reset();
}

// The external backend counts only while its server exists too. The pointer is borrowed, and null
// when there is no embedded backend either.
LivePreviewBackend* PreviewPanelWidgetState::currentBackend() const {
  if (webServer_ && externalBackend_) return externalBackend_.get();
  return embeddedBackend_.get();
}

void PreviewPanelWidgetState::seedFromProjectState() {
  if (const EditorProjectState* state = view().projectState)
    settings_ = PreviewSettings::fromProjectState(*state);
}

// A chosen locale that the project no longer has is cleared: with "en" and "de" found, "fr"
// becomes unset, and with none found any choice does. The guest is sent the appearance afterwards,
// so it hears of the cleared choice. Without a project root nothing changes.
base::Future<void> PreviewPanelWidgetState::refreshAvailableLocales() {
  const EditorProjectState* state = view().projectState;
  if (!state || !state->projectRoot) co_return;
  std::vector<std::string> codes = previewLocalesIn(*state->projectRoot + "/data/strings");
  if (!mounted()) co_return;
  setState([&] {
    availableLocales_ = std::move(codes);
    if (settings_.previewLocale && std::find(availableLocales_.begin(), availableLocales_.end(),
                                             *settings_.previewLocale) == availableLocales_.end())
      settings_.previewLocale.reset();
  });
  sendAppearance();
}

void PreviewPanelWidgetState::onProjectLoaded() {
  const EditorProjectState* state = view().projectState;
  if (!mounted() || !state || !state->loaded.value()) return;
  setState([this] { seedFromProjectState(); });
  base::detach(refreshAvailableLocales());
  std::optional<std::string> source = settings_.previewSource;
  // With neither a stored source nor an open file there would be no entry to render, so the
  // project's selected configuration steps in. If that is missing too, the source stays empty and
  // runRender ends early.
  if (!source && (!view().filePath || view().filePath->empty()) && view().projectService) {
    if (const project::BuildConfiguration* selected = view().projectService->selectedConfiguration())
      source = selected->name;
  }
  selectPreviewConfig(source);
}

void PreviewPanelWidgetState::subscribeTovikChanges() {
  tovikChangesSub_.reset();
  if (!view().projectService) return;
  tovikChangesSub_ =
      view().projectService->tovikFileChanges().listen([this](const InsertionOrderedSet& paths) {
        if (usesExternalBackend()) {
          react(PreviewReaction::reloadWeb);
          return;
        }
        // An autosave of a document the guest already has in memory renders again only when the
        // texts differ from what it was given: a forced render would parse and draw it twice.
        renderPreview(guestHoldsTextsOf(paths) ? RenderForce::no : RenderForce::yes);
        // While the board has its specs renderPreview returns early, so changed project documents
        // are passed to the board here. Other paths are filtered out first.
        if (!boardEditor_->editMode()) return;
        std::set<std::string> documents = projectDocumentsAmong(paths);
        if (!documents.empty()) (void)boardEditor_->buildBoardSpecs(std::move(documents));
      });
}

void PreviewPanelWidgetState::subscribeAmbientChanges() {
  ambientChangesSub_.reset();
  if (!view().projectService) return;
  ambientChangesSub_ = view().projectService->ambientChanges().listen([this](const ProjectSignal&) {
    react(usesExternalBackend() ? PreviewReaction::reloadWeb : PreviewReaction::refreshAmbient);
  });
}

void PreviewPanelWidgetState::subscribeAssetChanges() {
  assetChangesSub_.reset();
  if (!view().projectService) return;
  assetChangesSub_ = view().projectService->assetChanges().listen([this](const InsertionOrderedSet& paths) {
    if (paths.empty()) return;
    react(usesExternalBackend() ? PreviewReaction::reloadWeb : PreviewReaction::refreshAssets, paths);
  });
}

// The paths matter to refreshAssets alone. Without an engine the message to the guest is dropped,
// not queued.
void PreviewPanelWidgetState::react(PreviewReaction reaction, const InsertionOrderedSet& paths) {
  switch (reaction) {
    case PreviewReaction::reloadWeb:
      (void)reloadWeb();
      return;
    case PreviewReaction::refreshAmbient:
      if (engine_) base::detach(engine_->sendMessage(preview_engine::bridge_command::refreshAmbient));
      return;
    case PreviewReaction::refreshAssets: {
      // The artboards draw in this process, under the open project's scope: their pictures go too.
      for (const std::string& path : paths) {
        // A picture can be cached under its bare path or under the open project's scoped key, so
        // both are evicted.
        render::TovikProjectImageProvider::evictPath(path);
        render::TovikProjectImageProvider::evictPath(
            render::tovikScopedKey(std::string(render::kTovikOpenProjectScopeKey), path));
      }
      if (engine_) {
        quillon::EncodableList list;
        for (const std::string& path : paths) list.emplace_back(path);
        base::detach(engine_->sendMessage(preview_engine::bridge_command::refreshAssets,
                                          quillon::EncodableMap{{"paths", list}}));
      }
      // Nothing in the state changed; the rebuild makes the artboards ask for the evicted pictures
      // again.
      if (mounted()) setState();
      return;
    }
  }
}

void PreviewPanelWidgetState::react(PreviewReaction reaction) { react(reaction, InsertionOrderedSet{}); }

// Dereferences the project service, so a caller must have one. With no project root the result is
// empty.
std::set<std::string> PreviewPanelWidgetState::projectDocumentsAmong(const InsertionOrderedSet& paths) const {
  std::set<std::string> documents;
  const std::optional<std::string>& root = view().projectService->root();
  if (!root) return documents;
  for (const std::string& path : paths)
    if (ProjectService::isTovikPath(path, *root)) documents.insert(path);
  return documents;
}

// A new request replaces the timer of the one before: with a 300 ms debounce, edits at 0, 100 and
// 200 ms give one render at about 500 ms.
void PreviewPanelWidgetState::renderPreview(RenderForce force) {
  if (usesExternalBackend()) return renderWeb();
  // The board shows the documents meanwhile; leaving edit mode renders them again.
  if (!bridge_ || (boardEditor_->editMode() && boardEditor_->boardSpecs())) return;
  // Force sticks until the timer fires, so a plain edit arriving within the pause cannot weaken a
  // forced request before it.
  pendingForce_ = pendingForce_ || force == RenderForce::yes;
  const bool large = view().content && view().content->size() >= kLargeRenderBytes;
  renderTimer_ = base::Timer(large ? std::max(view().debounceMs, kLargeRenderPause) : view().debounceMs,
                             [this] { onRenderTimer(); });
}

// The flag is cleared before the render starts, so a forced request made during that render counts
// for the next one. On the early return it stays set, and the force is not lost.
void PreviewPanelWidgetState::onRenderTimer() {
  if (!bridge_ || !mounted()) return;
  const bool force = pendingForce_;
  pendingForce_ = false;
  base::detach(runRender(force));
}

// The entry is the open file, the project's default entry when that file is not previewed by
// itself, or the chosen configuration's entry. The backend is held by a local share because a
// restart may release the panel's own during an await.
base::Future<void> PreviewPanelWidgetState::runRender(bool force) {
  const base::LifetimeToken alive = life_.token();
  const std::shared_ptr<QuillonEmbeddedBackend> backend = embeddedBackend_;
  std::optional<std::string> entry;
  if (!settings_.previewSource) {
    entry = view().filePath;
    if (!entry || entry->empty()) co_return;
    if (!previewsAsDocument(*entry)) {
      entry = co_await resolveProjectEntryPath();
      if (alive.ended() || !mounted()) co_return;
      if (!entry) {
        setEntryProblem(missingEntryProblem(nullptr));
        co_return;
      }
    }
  } else {
    entry = co_await resolveConfigEntryPath();
    if (alive.ended() || !mounted()) co_return;
    if (!entry) {
      const project::ProjectManifest* manifest = loadedManifest();
      setEntryProblem(
          missingEntryProblem(manifest ? manifest->configurationByName(*settings_.previewSource) : nullptr));
      co_return;
    }
  }
  PreviewOverrides overrides = buildOverrides();
  std::optional<PreviewEntryProblem> unreadable = co_await unreadableEntryProblem(*entry, overrides);
  if (alive.ended() || !mounted()) co_return;
  // An empty result is passed on as well: it clears an earlier problem, and the render goes ahead.
  setEntryProblem(std::move(unreadable));
  if (entryProblem_) co_return;
  if (!force && entry == lastEntryPath_) {
    const bool same = co_await overridesEffectivelyEqual(overrides);
    if (alive.ended()) co_return;
    if (same) {
      // The same files with equal texts: the held texts become the current ones, so that an
      // earlier storage of an unchanged text is not kept beside the document's.
      if (lastOverrides_ && sameFiles(*lastOverrides_, overrides))
        lastOverrides_ = std::make_shared<const PreviewOverrides>(std::move(overrides));
      co_return;
    }
  }
  // Written before the render is awaited, so an identical request that fires meanwhile is skipped.
  lastEntryPath_ = entry;
  const RenderedTexts rendered = std::make_shared<const PreviewOverrides>(std::move(overrides));
  lastOverrides_ = rendered;
  co_await backend->render(*entry, *rendered);
  if (alive.ended()) co_return;
  sendAppearance();
  // The check is tied to the texts just rendered, not to whatever is current when it fires. A
  // later render replaces the timer, and dispose cancels it, since the callback uses the panel.
  screenIssuesTimer_ =
      base::Timer(kScreenIssuesDelay, [this, rendered] { base::detach(publishScreenIssues(rendered)); });
}

// A stored name may no longer match a configuration in the manifest; the empty result then makes
// runRender show the missing entry as a problem.
base::Future<std::optional<std::string>> PreviewPanelWidgetState::resolveConfigEntryPath() {
  ProjectService* service = view().projectService;
  const project::ProjectManifest* manifest = loadedManifest();
  if (!service || !manifest || !settings_.previewSource) co_return std::nullopt;
  const project::BuildConfiguration* configuration = manifest->configurationByName(*settings_.previewSource);
  if (!configuration) co_return std::nullopt;
  co_return co_await service->resolveEntryPointPath(*configuration);
}

// A default-constructed configuration names no choice of its own. A loaded manifest is still
// required, though it is not passed on.
base::Future<std::optional<std::string>> PreviewPanelWidgetState::resolveProjectEntryPath() {
  ProjectService* service = view().projectService;
  if (!service || !loadedManifest()) co_return std::nullopt;
  // A named copy: the compiler mishandles a temporary handed to a coroutine's by-value parameter.
  const project::BuildConfiguration manifestDefaults;
  co_return co_await service->resolveEntryPointPath(manifestDefaults);
}

const EditorContentProvider* PreviewPanelWidgetState::openTexts() const {
  return view().parts ? view().parts->openTextsNow().get() : nullptr;
}

// The panel's own document is written last and so wins over the open-files copy of the same path.
// The board editor's transient text, when there is one, wins over `content` in turn.
PreviewOverrides PreviewPanelWidgetState::buildOverrides() const {
  PreviewOverrides overrides;
  if (const EditorContentProvider* texts = openTexts()) {
    for (const std::string& path : texts->openFiles())
      if (std::shared_ptr<const std::string> text = texts->sharedFileContent(path)) overrides[path] = std::move(text);
  }
  if (view().filePath && !view().filePath->empty()) {
    const std::optional<std::string>& transient = boardEditor_->transientEntryText();
    overrides[*view().filePath] = transient ? std::make_shared<const std::string>(*transient) : view().content;
  }
  return overrides;
}

// Tests that the paths were among the texts last given, not that the texts match; that comparison
// is left to runRender. A single path outside them gives false and so a forced render. The empty
// set is tested apart because all_of would be true for it.
bool PreviewPanelWidgetState::guestHoldsTextsOf(const InsertionOrderedSet& paths) const {
  if (paths.empty() || !lastOverrides_) return false;
  return std::all_of(paths.begin(), paths.end(),
                     [this](const std::string& path) { return lastOverrides_->count(path) != 0; });
}

// Walks the paths of both sets, since a file opened or closed is in one of them alone. Such a file
// counts as its text on disk. The overrides are taken by value so that they last across the disk
// reads.
base::Future<bool> PreviewPanelWidgetState::overridesEffectivelyEqual(const PreviewOverrides overrides) {
  if (!lastOverrides_) co_return false;
  // Held, not copied: a render meanwhile replaces lastOverrides_, never the texts it points to.
  const RenderedTexts held = lastOverrides_;
  const PreviewOverrides& previous = *held;
  std::vector<std::string> keys;
  for (const auto& [path, text] : previous) keys.push_back(path);
  for (const auto& [path, text] : overrides)
    if (!previous.count(path)) keys.push_back(path);
  const std::shared_ptr<LocalEditorFileSystem> files =
      view().fileSystem ? view().fileSystem : LocalEditorFileSystem::shared();
  for (const std::string& key : keys) {
    const auto now = overrides.find(key);
    const auto before = previous.find(key);
    const std::string* a = now == overrides.end() ? nullptr : now->second.get();
    const std::string* b = before == previous.end() ? nullptr : before->second.get();
    // One storage is one text, whatever its size.
    if (a == b) continue;
    // Two texts: the file on disk cannot make them equal.
    if (a && b) {
      if (*a == *b) continue;
      co_return false;
    }
    // Only a text beside none costs a disk read.
    std::string disk;
    // A file that cannot be read counts as different: a needless render is preferred to a stale
    // picture.
    try {
      disk = co_await files->readFile(key);
    } catch (const std::exception&) {
      co_return false;
    }
    // One side is a held text and the other the disk. A file opened with no edits equals its disk
    // text, so opening it does not render; with one unsaved letter it differs and does.
    if ((a ? *a : disk) != (b ? *b : disk)) co_return false;
  }
  co_return true;
}

// False means that a restart is already running and this call did nothing. True does not promise a
// ready guest, because restartGuest stops waiting after a limit.
base::Future<bool> PreviewPanelWidgetState::hotRestartPreview() {
  if (restarting_) co_return false;
  // The person's restart gives a stopped guest its full count of restarts again.
  guestRestartsInARow_ = 0;
  if (guestStopped_) setState([this] { guestStopped_ = false; });
  if (webServer_) {
    // A new epoch replaces the web view with a fresh one.
    setState([this] { ++webEpoch_; });
    co_await reloadWeb();
    co_return true;
  }
  co_return co_await restartGuest();
}

base::Future<bool> PreviewPanelWidgetState::restartGuest() {
  const base::LifetimeToken alive = life_.token();
  setState([this] { restarting_ = true; });
  // Cleared before the new guest starts, so that an end noted from here on belongs to this
  // restart.
  endedWhileRestarting_ = false;
  unbindGuestHandlers();
  unbindInspectorBus();
  stopInspectPolling();
  setState([this] {
    releaseGuest();
    renderErrors_.clear();
    renderErrorsSeen_.clear();
    renderWarnings_.clear();
  });
  std::exception_ptr failure;
  try {
    co_await initEmbeddedEngine();
    if (alive.alive() && engineReady_ && !engineReady_->isCompleted()) {
      // Running out of the wait is not an error: the panel shows whatever the guest does next.
      auto done = std::make_shared<base::Promise<void>>();
      const base::Future<void> waited = done->future();
      // Kept in the state so that the wait can be cut short from outside this coroutine. A guest
      // that ended during the start came too early for that, hence the test of the flag right
      // after.
      restartWait_ = done;
      if (endedWhileRestarting_) done->setValue();
      // The timer, the ready signal and an ended guest can each finish the wait. A promise takes
      // one value, so the callbacks look first whether it is already complete.
      restartLimit_ = base::Timer(kRestartReadyWait, [done] {
        if (!done->isCompleted()) done->setValue();
      });
      (void)engineReady_->future().then([done] {
        if (!done->isCompleted()) done->setValue();
      });
      co_await waited;
    }
  } catch (...) {
    // Held back until restarting_ is lowered; thrown at once, it would leave the flag set and
    // hotRestartPreview would refuse each later call.
    failure = std::current_exception();
  }
  if (alive.alive() && mounted()) setState([this] { restarting_ = false; });
  if (alive.alive()) restartWait_.reset();
  if (failure) std::rethrow_exception(failure);
  // An end noted during the restart is handled now that restarting_ is down, and the exchange
  // makes sure it is handled once.
  if (alive.alive() && mounted() && std::exchange(endedWhileRestarting_, false)) onGuestEnded();
  co_return true;
}

// Swaps the settings and rebuilds, no more: saving them and pushing the environment is
// persistPreviewSettings' part.
void PreviewPanelWidgetState::changePreviewSettings(const PreviewSettings& settings) {
  setState([&] { settings_ = settings; });
}

// Points into the service's current value, so fetch it again after an await instead of keeping it;
// the manifest may have been replaced meanwhile.
const project::ProjectManifest* PreviewPanelWidgetState::loadedManifest() const {
  if (!view().projectService) return nullptr;
  const auto& manifest = view().projectService->manifest.value();
  return manifest ? &*manifest : nullptr;
}

PreviewTarget PreviewPanelWidgetState::currentPreviewTarget() const {
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  return previewTarget(settings_.previewSource.has_value(), previewPageNameOf(view().filePath, root),
                       view().filePath);
}

// No name means the open file is previewed, and the project's own selection is then left as it
// was. The render is forced because the new source may lead to the same entry with the same texts,
// which would otherwise be skipped.
void PreviewPanelWidgetState::selectPreviewConfig(const std::optional<std::string>& name) {
  setState([&] { settings_.previewSource = name; });
  if (name && view().projectService) view().projectService->selectConfigurationFromPreview(name);
  persistPreviewSettings();
  renderPreview(RenderForce::yes);
}

// The save is started but not awaited. The environment is pushed even when there is no project
// state to write to.
void PreviewPanelWidgetState::persistPreviewSettings() {
  if (EditorProjectState* state = view().projectState) {
    settings_.writeTo(*state);
    base::detach(state->saveNow());
  }
  pushEnvironment();
}

void PreviewPanelWidgetState::changePanel(const std::function<void()>& change) { setState(change); }

void PreviewPanelWidgetState::setBoardOverlayBuilder(ArtboardOverlayBuilder builder) {
  setState([&] { boardOverlayBuilder_ = std::move(builder); });
}

// The panel's own list is brought up to date before the guest is told to refresh. The panel or the
// engine may have gone by then, so both are checked after the await.
base::Future<void> PreviewPanelWidgetState::refreshLocaleSources() {
  const base::LifetimeToken alive = life_.token();
  co_await refreshAvailableLocales();
  if (alive.alive() && engine_) base::detach(engine_->sendMessage(preview_engine::bridge_command::refreshAmbient));
}


}  // namespace tovik::editor
