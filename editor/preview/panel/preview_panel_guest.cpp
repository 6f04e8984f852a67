/*
 * Runs the embedded guest's life inside the panel and carries data between it, the inspector, the
 * diagnostics hub and the agent tools. The engine is created first, then the bridge, the backend
 * and the handlers; the guest's ready event starts rendering and its ended event leads to a
 * restart or a stop. Errors are gathered per file in runtimeIssues_ and published together with
 * entry and web problems. The inspector tree is polled on a timer, and hooks on the shared bus
 * send commands back. Coroutines take a lifetime token or their own shared pointers before
 * waiting, because the panel may go away meanwhile.
 */
#include <algorithm>
#include <set>

#include "agent_tools/mcp/live_studio_requests.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_locations.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/core/preview/runtime_lens_text.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/backends/encodable_json.h"
#include "editor/preview/backends/quillon_embedded_backend.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/arb_value.h"
#include "editor/preview/panel/preview_panel_session.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/panel/preview_target.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "project/manifest/project_manifest.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace {

// An absent key and a value of another type both give nullopt, so a malformed guest event is
// handled like an incomplete one.
std::optional<std::string> guestEventText(const base::Json& data, const char* key) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::int64_t> guestEventInteger(const base::Json& data, const char* key) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_number()) return std::nullopt;
  // JSON numbers may arrive as doubles; the fraction is cut off, so 12.9 becomes 12.
  return static_cast<std::int64_t>(found->get<double>());
}

// Yields an array in every case, so callers can loop over the result without checking the reply's
// shape.
base::Json guestAnswerList(const base::Json& reply, const char* key) {
  const auto found = reply.find(key);
  return found != reply.end() && found->is_array() ? *found : base::Json::array();
}

}  // namespace

base::Future<void> PreviewPanelWidgetState::initEmbeddedEngine() {
  const base::LifetimeToken alive = life_.token();
  // Completed by onGuestReady(), not by the end of this coroutine: a created engine is not yet a
  // guest that can render.
  engineReady_ = std::make_shared<base::Promise<void>>();
  preview_engine::EngineConfig config;
  config.guestArgs.push_back("--preview");
  // Another file in front waits for the first render of the project's entry.
  if (view().filePath && previewsAsDocument(*view().filePath)) config.guestArgs.push_back(*view().filePath);
  std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine;
  try {
    engine = co_await preview_engine::EmbeddedQuillonEngine::create(std::move(config));
  } catch (const std::exception& failure) {
    // The start-up state stays until a hot restart.
    co_return;
  }
  // The panel may have gone while the engine was starting. The engine then has no owner, so it is
  // disposed here, and the token is asked first because mounted() reads this object.
  if (alive.ended() || !mounted()) {
    base::detach(engine->dispose());
    co_return;
  }
  auto bridge = std::make_shared<preview_engine::EmbeddedQuillonBridge>(engine);
  // onGuestEnded() measures the length of the run from this moment to tell a steady guest from one
  // that keeps failing.
  guestStartedAt_ = std::chrono::steady_clock::now();
  guestEventsSub_ =
      bridge->events().listen([this](const preview_engine::BridgeEvent& event) { onGuestEvent(event); });
  setState([&] {
    engine_ = engine;
    bridge_ = bridge;
    embeddedBackend_ = std::make_shared<QuillonEmbeddedBackend>(bridge, engine);
  });
  // The handlers and hooks come last because they work through the bridge and backend that were
  // just stored.
  bindGuestHandlers(bridge);
  bindInspectorBus();
}

void PreviewPanelWidgetState::onGuestEvent(const preview_engine::BridgeEvent& event) {
  using Type = preview_engine::BridgeEventType;
  switch (event.type) {
    case Type::ready:
      onGuestReady();
      break;
    case Type::error:
      onGuestError(encodableMapToJson(event.data));
      break;
    case Type::warning:
      onGuestWarning(encodableMapToJson(event.data));
      break;
    case Type::selected:
      onGuestSelected(encodableMapToJson(event.data));
      break;
    case Type::ended:
      onGuestEnded();
      break;
    default:
      break;
  }
}

// Completes the start-up: rendering is switched on and waiters on engineReady_ are released before
// the forced render. The promise is checked first because it can be completed just once, while a
// guest may report ready again.
void PreviewPanelWidgetState::onGuestReady() {
  if (engine_) base::detach(engine_->activateRendering());
  if (engineReady_ && !engineReady_->isCompleted()) engineReady_->setValue();
  renderPreview(RenderForce::yes);
  pushEnvironment();
  if (view().inspectorOpen) startInspectPolling();
}

// Decides between waking a running restart, starting a new one and giving up. An end that follows
// a deliberate stop, or comes after unmounting, is ignored.
void PreviewPanelWidgetState::onGuestEnded() {
  if (mounted() && restarting_ && !guestStopped_) {
    // Only the new guest's handlers are bound while a restart runs: it is this one that ended.
    endedWhileRestarting_ = true;
    // Wakes the restart that is waiting on this promise, so it learns of the end through
    // endedWhileRestarting_.
    if (restartWait_ && !restartWait_->isCompleted()) restartWait_->setValue();
    return;
  }
  if (!mounted() || restarting_ || guestStopped_) return;
  // A run that lasted long enough wipes out earlier failures; only quick ends in a row count
  // towards the limit.
  if (std::chrono::steady_clock::now() - guestStartedAt_ >= kSteadyGuestRun) guestRestartsInARow_ = 0;
  // The test comes before the increment: were the limit 3, the first three quick ends would each
  // restart the guest and the fourth would stop it.
  if (guestRestartsInARow_ >= kMaxGuestRestartsInARow) {
    // Handlers, hooks and the timer are taken off before the guest is released, so none of them
    // calls into it afterwards.
    unbindGuestHandlers();
    unbindInspectorBus();
    stopInspectPolling();
    setState([this] {
      releaseGuest();
      guestStopped_ = true;
    });
    return;
  }
  ++guestRestartsInARow_;
  base::detach(restartGuest());
}

// Handles two kinds of event: a "clear" that empties the issues and render errors, and an error
// message to add. Messages already listed as render errors are dropped.
void PreviewPanelWidgetState::onGuestError(const base::Json& data) {
  if (!mounted()) return;
  if (data.contains("clear") && data["clear"] == true) {
    runtimeIssues_.clear();
    // Lines over the document's text serve its next issues; others go with their issues.
    if (runtimeIssueLines_ && runtimeIssueLines_->text() != view().content) runtimeIssueLines_.reset();
    publishRuntimeIssues();
    if (!renderErrors_.empty())
      setState([this] {
        // The set holds views into the texts of this list, so both must be emptied together.
        renderErrors_.clear();
        renderErrorsSeen_.clear();
      });
    return;
  }
  std::optional<std::string> message = guestEventText(data, "message");
  if (!message || message->empty()) return;
  // Only messages that reached renderErrors_ are in this set; a repeated message of lower severity
  // is filed as an issue again.
  if (renderErrorsSeen_.count(*message) != 0) return;
  const std::string wire = guestEventText(data, "code").value_or("");
  // One text for the issue and the render error.
  analysis::FindingText text(std::move(*message));
  rememberRuntimeIssue(text, guestEventText(data, "file"), guestEventInteger(data, "offset"), wire);
  // A code the catalog does not know counts as an error, so an unfamiliar failure is still shown
  // in the panel.
  const analysis::DiagnosticSpec* entry = analysis::diagnosticByWire(wire);
  if (!entry || entry->severity == analysis::DiagnosticSeverity::error)
    setState([&] {
      renderErrors_.push_back(text);
      // The view is of the text's own storage, which no copy or move of it moves.
      renderErrorsSeen_.insert(std::string_view(renderErrors_.back().str()));
    });
}

// Each event replaces the whole list of warnings. An event with neither key, or with an empty
// "messages" array, therefore clears it.
void PreviewPanelWidgetState::onGuestWarning(const base::Json& data) {
  std::vector<std::string> messages;
  if (data.contains("messages")) {
    if (data["messages"].is_array())
      for (const base::Json& item : data["messages"])
        if (item.is_string()) messages.push_back(item.get<std::string>());
  } else if (data.contains("message") && !data["message"].is_null()) {
    // A message that is not a string is kept as its JSON text, for example {"a":1}.
    messages.push_back(data["message"].is_string() ? data["message"].get<std::string>()
                                                   : data["message"].dump());
  }
  if (mounted()) setState([&] { renderWarnings_ = std::move(messages); });
}

// The id alone is enough to move the inspector's selection. Opening the code and publishing the
// selection also need a source object.
void PreviewPanelWidgetState::onGuestSelected(const base::Json& data) {
  const std::optional<std::string> id = guestEventText(data, "id");
  if (id && view().inspectorBus) view().inspectorBus->setSelectedId(*id);
  const auto source = data.find("source");
  if (source == data.end() || !source->is_object()) return;
  openCodeForSelectedElement(*source);
  if (id) publishGuestSelection(*id, *source);
}

std::vector<std::string> PreviewPanelWidgetState::agentProjectFiles() const {
  const EditorContentProvider* texts = openTexts();
  return texts ? texts->projectFiles() : std::vector<std::string>{};
}

// Asks for the list in a form that can run on a worker thread. If the provider offers none, the
// list is built at once on the calling thread and returned as a finished future.
base::Future<std::vector<std::string>> PreviewPanelWidgetState::agentProjectFilesOffLoop() const {
  const EditorContentProvider* texts = openTexts();
  if (!texts) return base::makeReadyFuture(std::vector<std::string>{});
  if (std::function<std::vector<std::string>()> list = texts->projectFilesAway())
    return base::runOnWorker(std::move(list));
  return base::makeReadyFuture(texts->projectFiles());
}

// Files an issue under the guest's file if it can be resolved, else under the panel's document,
// else under "preview". Publishing is put off to the next frame so that a burst of errors is sent
// once.
void PreviewPanelWidgetState::rememberRuntimeIssue(const analysis::FindingText& message,
                                                   const std::optional<std::string>& file,
                                                   std::optional<std::int64_t> offset,
                                                   const std::string& wire) {
  // The list is built for the first issue of a burst and dropped by publishRuntimeIssues(), so ten
  // errors in one frame ask for it once.
  if (!runtimeIssueProjectFiles_) runtimeIssueProjectFiles_ = agentProjectFiles();
  const std::vector<std::string>& projectFiles = *runtimeIssueProjectFiles_;
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  std::optional<std::string> key = issueFilePath(file, projectFiles, root);
  if (!key) key = issueFilePath(view().filePath, projectFiles, root);
  if (!key) key = "preview";
  const std::int64_t line = file && offset ? lineForOffset(*file, *offset) : 0;
  runtimeIssues_[*key].push_back(runtimeIssueRecord(message, line, offset, wire));
  publishRuntimeIssuesNextFrame();
}

// Folds the issues of one frame into a single publish. Without a binding there is no frame to wait
// for, so it publishes at once.
void PreviewPanelWidgetState::publishRuntimeIssuesNextFrame() {
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    publishRuntimeIssues();
    return;
  }
  // A pending callback will pick up the new issue too, because it reads runtimeIssues_ when it
  // runs.
  if (runtimeIssuesFrame_) return;
  runtimeIssuesFrame_ = binding->scheduler().scheduleFrameCallback([this](quillon::FrameDuration) {
    // Reset before publishing, so that an issue arriving afterwards can ask for another frame.
    runtimeIssuesFrame_.reset();
    publishRuntimeIssues();
  });
}

std::optional<std::string> PreviewPanelWidgetState::readSource(const std::string& path) const {
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  const EditorContentProvider* texts = openTexts();
  // Gives the open editors' text, while the reader below goes to the disk; projectSource() is
  // handed both.
  const IssueSourceReader readOpen = [texts](const std::string& absolute) -> std::optional<std::string> {
    if (!texts) return std::nullopt;
    return texts->getFileContent(absolute);
  };
  const IssueSourceReader readFile = [](const std::string& absolute) -> std::optional<std::string> {
    try {
      return base::readTextFile(absolute);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  // The panel's own document is answered from memory, so offsets are counted in the text the panel
  // holds, not in an older saved one.
  if (view().filePath && path == *view().filePath) return *view().content;
  return projectSource(path, readOpen, readFile, root);
}

// For the panel's document this returns the shared pointer itself, not a copy. The checks that
// compare runtimeIssueLines_ with view().content depend on that to tell whether the lines may be
// kept.
std::shared_ptr<const std::string> PreviewPanelWidgetState::issueSourceText(const std::string& path) const {
  if (view().filePath && path == *view().filePath) return view().content;
  std::optional<std::string> text = readSource(path);
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
}

std::int64_t PreviewPanelWidgetState::lineForOffset(const std::string& file, std::int64_t offset) const {
  // Lines are kept for one file at a time: errors in the same file reuse them, and an error in
  // another file replaces them.
  if (!runtimeIssueLines_ || runtimeIssueLines_->file() != file) {
    std::shared_ptr<const std::string> text = issueSourceText(file);
    if (!text) return 0;
    runtimeIssueLines_.emplace(file, std::move(text));
  }
  return runtimeIssueLines_->lineAt(offset);
}

// Rebuilds the full set of runtime issues from the guest's records, the entry problems and the web
// preview's issues, then hands it to the hub file by file. The cached file list and outdated lines
// are dropped even when there is no hub.
void PreviewPanelWidgetState::publishRuntimeIssues() {
  runtimeIssueProjectFiles_.reset();
  // Lines over a text of their own go with the issues they were made for; those over the panel's
  // document share its text and serve the next issues too.
  if (runtimeIssueLines_ && runtimeIssueLines_->text() != view().content) runtimeIssueLines_.reset();
  DiagnosticsHub* hub = view().diagnosticsHub;
  if (!hub) return;
  std::map<std::string, std::vector<analysis::TovikIssue>> byFile;
  for (const auto& [key, records] : runtimeIssues_) {
    // One text of the key is shared by all the issues of this file.
    const analysis::FindingText shared(key);
    std::vector<analysis::TovikIssue>& filed = byFile[key];
    filed.reserve(records.size());
    for (const RuntimeIssueRecord& record : records) filed.push_back(runtimeIssueOf(shared, record));
  }
  // The guest's clear does not reach these: they hold until the project or the entry changes.
  const std::optional<PreviewEntryProblem> manifest = projectProblem();
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  for (const std::optional<PreviewEntryProblem>& problem :
       {manifest, entryProblem_ != manifest ? entryProblem_ : std::nullopt}) {
    if (!problem) continue;
    const std::string key = issueFilePath(problem->file, {}, root).value_or("preview");
    byFile[key].push_back(runtimeIssue(key, 0, problem->message, "", problem->messageRu));
  }
  for (const auto& [key, issues] : webRuntimeIssues_) {
    std::vector<analysis::TovikIssue>& filed = byFile[key];
    filed.insert(filed.end(), issues.begin(), issues.end());
  }
  // Files that still have issues are replaced, not cleared first: an unchanged file notifies no one.
  std::set<std::string> kept;
  for (const auto& [key, issues] : byFile) kept.insert(key);
  // If a and b had issues before and only b has them now, a is cleared here and b is replaced by
  // the loop below.
  hub->clearOrigin(analysis::IssueOrigin::runtime, kept);
  for (auto& [key, issues] : byFile) hub->publish(analysis::IssueOrigin::runtime, key, std::move(issues));
}

// Needs an open code editor and both a file and a line; without them the selection simply opens no
// code. A missing column counts as 0.
void PreviewPanelWidgetState::openCodeForSelectedElement(const base::Json& source) {
  agent_tools::CodeEditorSession* editor = view().parts ? view().parts->codeEditors().current() : nullptr;
  if (!editor) return;
  const std::optional<std::string> file = guestEventText(source, "file");
  const std::optional<std::int64_t> line = guestEventInteger(source, "line");
  if (!file || !line) return;
  const int column = static_cast<int>(guestEventInteger(source, "column").value_or(0));
  const int row = static_cast<int>(*line);
  (void)editor->selectCode({*file, row, row, column, column});
}

// Publishes a selection of one node. The place in the source comes from the guest's event, while
// name, depth and size come from the inspector's last tree if the id is in it.
void PreviewPanelWidgetState::publishGuestSelection(const std::string& id, const base::Json& source) {
  EditSelectionController* selection = view().editSelection;
  const std::optional<std::string> file = guestEventText(source, "file");
  const std::optional<std::int64_t> line = guestEventInteger(source, "line");
  if (!selection || !file || !line) return;
  const InspectorTreeNode* known = nullptr;
  if (view().inspectorBus)
    for (const InspectorTreeNode& node : view().inspectorBus->nodes())
      if (node.id == id) {
        known = &node;
        break;
      }
  InspectorTreeNode node;
  node.id = id;
  // The tree is polled, so it may not hold a freshly selected element yet; the selection is then
  // still published, with "?" and zero sizes.
  node.name = known ? known->name : "?";
  node.depth = known ? known->depth : 0;
  node.width = known ? known->width : 0;
  node.height = known ? known->height : 0;
  node.source = InspectorNodeSource{*file, *line, guestEventInteger(source, "column").value_or(0),
                                    std::nullopt, std::nullopt};
  node.nonVisual = known && known->nonVisual;
  selection->publish(std::string(), {node}, id);
}

void PreviewPanelWidgetState::onInspectorBusChanged() {
  const GuestInspectorBus* bus = view().inspectorBus;
  // The bus reports other changes as well; an unchanged id ends here, so the selection is not
  // published again for every new tree.
  if (!bus || bus->selectedId() == lastBusSelection_) return;
  // Stored before publishing, so a notification set off by the publish itself finds the same id
  // and stops.
  lastBusSelection_ = bus->selectedId();
  if (view().editSelection) publishLiveSelection(lastBusSelection_, *view().editSelection, bus->nodes());
  if (mounted()) setState();
}

// The bus can outlive a panel and be taken over by another one. Binding and unbinding go through
// this check, so a panel that is no longer the owner leaves the new owner's hooks alone.
GuestInspectorBus* PreviewPanelWidgetState::ownedInspectorBus() const {
  GuestInspectorBus* bus = view().inspectorBus;
  return bus && bus->hooksOwner == this ? bus : nullptr;
}

void PreviewPanelWidgetState::bindInspectorBus() {
  GuestInspectorBus* bus = ownedInspectorBus();
  if (!bus) return;
  bus->hooksChanged();
  // The hooks look up the backend when they are called, so they follow a guest that was replaced.
  // They capture this object, which is why unbindInspectorBus() must clear them.
  bus->onHighlight = [this](const std::string& id) -> base::Future<void> {
    if (LivePreviewBackend* backend = currentBackend()) return backend->highlightElement(id);
    return base::makeReadyFuture();
  };
  bus->onClearHighlight = [this]() -> base::Future<void> {
    if (LivePreviewBackend* backend = currentBackend()) return backend->clearHighlight();
    return base::makeReadyFuture();
  };
  bus->onSetVariable = [this](const std::string& variable, const base::Json& value) -> base::Future<void> {
    if (LivePreviewBackend* backend = currentBackend()) return backend->setVariable(variable, value);
    return base::makeReadyFuture();
  };
  bus->dataLoader = [this] { return loadInspectorData(); };
  bus->collectionClearer = [this](const std::string& collection) -> base::Future<void> {
    // The local copy keeps the bridge alive for the duration of the call.
    const std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge = bridge_;
    if (!bridge) return base::makeReadyFuture();
    // The empty continuation drops the reply, turning the result into the void future the hook
    // promises.
    return bridge->records("clear", collection).then([](const std::optional<quillon::EncodableMap>&) {});
  };
}

void PreviewPanelWidgetState::unbindInspectorBus() {
  GuestInspectorBus* bus = ownedInspectorBus();
  if (!bus) return;
  bus->hooksChanged();
  bus->onHighlight = nullptr;
  bus->onClearHighlight = nullptr;
  bus->onSetVariable = nullptr;
  bus->dataLoader = nullptr;
  bus->collectionClearer = nullptr;
}

void PreviewPanelWidgetState::startInspectPolling() {
  if (!currentBackend()) return;
  // Polling may already be running; cancelling first leaves a single timer.
  inspectPollTimer_.cancel();
  // With no stamp the first poll has no shown tree to compare with, so the inspector is filled
  // even if nothing was drawn lately.
  polledTree_.reset();
  base::detach(pollInspectTree());
  inspectPollTimer_ = base::Timer::periodic(kInspectPollPeriod, [this] { base::detach(pollInspectTree()); });
}

// Stops further polls. One that is already waiting for the guest still finishes and may deliver
// its tree.
void PreviewPanelWidgetState::stopInspectPolling() { inspectPollTimer_.cancel(); }

// Fetches the tree if something was drawn since the last stamp and passes it to the inspector bus.
// A timer tick that finds a poll still running does nothing.
base::Future<void> PreviewPanelWidgetState::pollInspectTree() {
  // One poll at a time, so an older tree never replaces a newer one.
  LivePreviewBackend* backend = currentBackend();
  if (!backend || pollInFlight_) co_return;
  const base::LifetimeToken alive = life_.token();
  // A restart may replace embeddedBackend_ during the wait; this copy keeps the polled one alive
  // until it answers.
  const std::shared_ptr<QuillonEmbeddedBackend> held = embeddedBackend_;
  pollInFlight_ = true;
  QuillonEmbeddedBackend::PolledTree polled;
  std::exception_ptr failure;
  try {
    polled = co_await held->pollTree(polledTree_);
  } catch (...) {
    // The failure is kept rather than rethrown, so that pollInFlight_ is reset below; otherwise
    // one failed poll would block all later ones.
    failure = std::current_exception();
  }
  // Once the token has ended no member may be touched, not even the flag.
  if (alive.ended()) co_return;
  pollInFlight_ = false;
  if (failure || !mounted() || !view().inspectorBus) co_return;
  // Nothing was drawn since the shown tree: the inspector keeps it.
  if (!polled.tree) co_return;
  // The stamp moves on only with a tree that is about to be shown. After a failure the old stamp
  // stays and the next poll asks again.
  polledTree_ = polled.stamp;
  PreviewTree& tree = *polled.tree;
  std::optional<quillon::Size> root;
  if (tree.rootSize) root = quillon::Size{tree.rootSize->width, tree.rootSize->height};
  view().inspectorBus->setData(std::move(tree.nodes), std::move(tree.variables), root);
}

void PreviewPanelWidgetState::sendAppearance() {
  LivePreviewBackend* backend = currentBackend();
  if (!backend) return;
  (void)backend->setAppearance(settings_.brightness, effectiveLocale());
}

// Sends the layout width to the guest: the manifest's design width, else the width of the
// effective size, else 0. A design width of 390 thus wins over a 430 wide device. The web preview
// is synced first, as it does not depend on a guest.
void PreviewPanelWidgetState::pushEnvironment() {
  (void)syncWebPreview();
  LivePreviewBackend* backend = currentBackend();
  if (!backend) return;
  double width = 0;
  if (const project::ProjectManifest* manifest = loadedManifest(); manifest && manifest->designWidth) {
    width = *manifest->designWidth;
  } else if (const std::optional<quillon::Size> size = effectiveSize()) {
    width = size->width;
  }
  (void)backend->setEnvironment(width);
}

void PreviewPanelWidgetState::bindGuestHandlers(
    std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge) {
  session_->bindGuest(std::move(bridge));
}

void PreviewPanelWidgetState::unbindGuestHandlers() { session_->unbindGuest(); }

// The guest is told even when the panel is unmounted; only the repaint needs a mounted widget.
void PreviewPanelWidgetState::changeSelectMode(bool enabled) {
  if (mounted()) setState([&] { selectMode_ = enabled; });
  if (LivePreviewBackend* backend = currentBackend()) (void)backend->setSelectMode(enabled);
}

// The bridge is taken by value, so the coroutine keeps it alive while waiting even if the panel
// drops its own. No reply gives a null JSON value.
base::Future<base::Json> PreviewPanelWidgetState::inspectStateFromAgent(
    std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge) {
  const std::optional<quillon::EncodableMap> reply = co_await bridge->inspectState();
  if (!reply) co_return base::Json();
  const base::Json state = encodableMapToJson(*reply);
  base::Json answer{{"variables", guestAnswerList(state, "variables")},
                    {"storage", guestAnswerList(state, "storage")}};
  if (state.contains("document")) answer["document"] = state["document"];
  // "selection" is present in every answer, null when the guest named none, whereas "document" is
  // left out if the guest did not send it.
  answer["selection"] = state.contains("selection") ? state["selection"] : base::Json();
  co_return answer;
}

base::Future<base::Json> PreviewPanelWidgetState::inspectSelectionFromAgent(
    std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge) {
  const std::optional<quillon::EncodableMap> reply = co_await bridge->inspectSelection();
  if (!reply) co_return base::Json();
  const base::Json state = encodableMapToJson(*reply);
  co_return base::Json{{"selection", state.contains("selection") ? state["selection"] : base::Json()}};
}

base::Future<base::Json> PreviewPanelWidgetState::recordsFromAgent(
    std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge, agent_tools::RecordsRequest request) {
  std::optional<quillon::EncodableValue> records;
  // An explicit JSON null is treated like an absent list, so the bridge gets no records in both
  // cases.
  if (request.records && !request.records->is_null()) records = jsonToEncodable(*request.records);
  const std::optional<quillon::EncodableMap> reply =
      co_await bridge->records(request.action, request.collection, records);
  co_return reply ? encodableMapToJson(*reply) : base::Json();
}

// Reads storage and collections for the inspector with two requests, one after the other. Without
// a bridge the result is nullopt; with one, a request that gets no reply just leaves its list
// empty.
base::Future<std::optional<GuestInspectorBus::SavedData>> PreviewPanelWidgetState::loadInspectorData() {
  const std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge = bridge_;
  if (!bridge) co_return std::nullopt;
  const std::optional<quillon::EncodableMap> state = co_await bridge->inspectState();
  const std::optional<quillon::EncodableMap> listed = co_await bridge->records("list");
  // Strings are shown without quotes and other values as JSON text, so the number 5 becomes "5"
  // and an object its JSON form.
  const auto text = [](const base::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
  };
  GuestInspectorBus::SavedData rows;
  if (state) {
    for (const base::Json& item : guestAnswerList(encodableMapToJson(*state), "storage")) {
      if (!item.is_object()) continue;
      // An absent key or value is shown as the word "null", which keeps the row visible.
      rows.second.push_back({item.contains("key") ? text(item["key"]) : "null",
                             item.contains("value") ? text(item["value"]) : "null"});
    }
  }
  if (listed) {
    for (const base::Json& item : guestAnswerList(encodableMapToJson(*listed), "collections")) {
      if (!item.is_object()) continue;
      const std::optional<std::int64_t> count = guestEventInteger(item, "count");
      rows.first.push_back({item.contains("name") ? text(item["name"]) : "null", count.value_or(0)});
    }
  }
  co_return rows;
}

base::Future<base::Json> PreviewPanelWidgetState::setStateFromAgent(
    std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge, agent_tools::SetStateRequest request) {
  if (request.kind != "variable")
    co_return base::Json{{"error", "embedded preview supports variable mutation only"}};
  const std::optional<quillon::EncodableMap> reply =
      co_await bridge->setVariable(request.target, jsonToEncodable(request.value));
  if (!reply) co_return base::Json{{"error", "no reply from preview engine"}};
  const base::Json data = encodableMapToJson(*reply);
  // Only a real boolean true counts as success; a missing "ok" or a value such as 1 gives false.
  base::Json answer{{"ok", data.contains("ok") && data["ok"] == true}};
  if (data.contains("error")) answer["error"] = data["error"];
  co_return answer;
}

base::Future<base::Json> PreviewPanelWidgetState::runtimeLens() {
  // The shared copy keeps the backend alive across the wait below, even if the guest is restarted
  // meanwhile.
  const std::shared_ptr<QuillonEmbeddedBackend> backend = embeddedBackend_;
  if (!backend)
    co_return base::Json{
        {"error", "runtime lens needs a live preview with inspection (open a project + Live preview)"}};
  // Written straight to text: the tool passes it on as it is.
  co_return base::Json(runtimeLensText(co_await backend->inspectTree()));
}

// Sets one key in an ARB file of the project and reloads the locale data. Failures inside are
// thrown and become one "set_data failed" answer; the token guards the reload, which needs the
// panel to be still there.
base::Future<base::Json> PreviewPanelWidgetState::setDataFromAgent(agent_tools::SetDataRequest request) {
  const base::LifetimeToken alive = life_.token();
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!root || root->empty()) co_return base::Json{{"error", "no open project — cannot write data files"}};
  const std::string path = request.path;
  const std::shared_ptr<LocalEditorFileSystem> files =
      view().fileSystem ? view().fileSystem : LocalEditorFileSystem::shared();
  const std::shared_ptr<QuillonEmbeddedBackend> backend = embeddedBackend_;
  std::string failure;
  try {
    // Agents write data files of the open project only.
    std::string file;
    // A path with a leading slash is used as it is after the root check; any other is resolved
    // against the project root.
    if (path.rfind("/", 0) == 0) {
      if (!base::isInsideRoot(*root, path)) throw std::invalid_argument(path + " lies outside the project");
      file = path;
    } else {
      file = base::resolveInsideRoot(*root, path);
    }
    std::string text;
    try {
      text = co_await files->readFile(file);
    } catch (const std::exception&) {
      // A file that cannot be read counts as empty, so setting the first key can also create the
      // file.
      text.clear();
    }
    // Empty or blank text is replaced by an empty object, because the key needs an object to be
    // put into.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) text = "{}";
    const std::string written = setArbValue(text, request.key, request.value);
    // The folder is the part before the last slash: "/work/app/l10n/en.arb" gives
    // "/work/app/l10n". It must exist before the write.
    base::makeDirectories(file.substr(0, file.rfind('/')));
    co_await files->writeFile(file, written);
    // The locale list and the guest's string tables are read again, so a new key shows at once.
    if (alive.alive()) co_await refreshLocaleSources();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) co_return base::Json{{"error", "set_data failed: " + failure}};
  // The path is returned as the agent gave it, not in its resolved form.
  co_return base::Json{{"ok", true}, {"path", path}};
}

}  // namespace tovik::editor
