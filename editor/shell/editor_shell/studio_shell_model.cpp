/*
 * Holds the state behind the studio shell and turns header, layer, hotkey, tour and project events
 * into changes of it. A mode change picks a right-hand tab, rebuilds the main row from the
 * remembered sizes and the pane order, and has the mode saved. Notices from the shell, the project
 * path and the manifest meet in onChanged, which follows the project's own mode until the user has
 * chosen one. Fields are changed before listeners are told, so a listener reads the new state.
 */
#include "editor/shell/editor_shell/studio_shell_model.h"

#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_pane_layout.h"
#include "editor/shell/editor_shell/studio_pane_memory.h"
#include "editor/shell/editor_shell/studio_pane_order.h"
#include "base/loop/event_loop.h"
#include "quillon/panes/pane_controller.h"

namespace tovik::editor {
namespace {

using quillon::PaneEntry;
using quillon::PaneSize;

// Time from a mode change or an opening of the right pane until the preview's busy flag is
// cleared.
constexpr std::chrono::milliseconds kShellLayoutBusy{320};

struct StudioTourStepPlan {
  StudioMode mode;
  TourTarget target;
};

// Indexed by tour step. Steps of one mode stand together, so a walk from start to end switches
// mode once on the way, between steps 1 and 2. An entry left out would be zero-filled without an
// error, so keep the list as long as kTourStepCount.
constexpr StudioTourStepPlan kStudioTourSteps[StudioShellModel::kTourStepCount] = {
    {StudioMode::design, TourTarget::modeBar},
    {StudioMode::design, TourTarget::rightGroup},
    {StudioMode::dev, TourTarget::modeBar},
    {StudioMode::dev, TourTarget::rightGroup},
};

std::vector<std::string> studioPaneIds(const std::vector<PaneEntry>& entries) {
  std::vector<std::string> ids;
  for (const PaneEntry& e : entries) ids.push_back(e.id);
  return ids;
}

}  // namespace

StudioShellModel::StudioShellModel(EditorShellController& shell, EditorProjectState& projectState,
                                   ProjectService* projectService, std::shared_ptr<EditSelectionController> selection,
                                   std::optional<std::string> paneOrder)
    : shell_(shell),
      projectState_(projectState),
      projectService_(projectService),
      rightMemory_(std::make_unique<StudioPaneMemory>(projectState, "right")),
      selection_(std::move(selection)),
      paneOrder_(std::move(paneOrder)),
      problemsShown_(std::make_shared<quillon::ValueNotifier<bool>>(false)),
      bottomPane_(std::make_shared<quillon::ValueNotifier<StudioBottomPane>>(StudioBottomPane::none)) {
  // The problems flag and the bottom pane say the same thing about the problems list.
  problemsShownListener_ = problemsShown_->addListener([this] {
    // This listener and the next set each other's notifier and rely on a notifier staying silent
    // when given the value it already has. The test for problems matters on a switch from problems
    // to the terminal: the flag goes false, and without the test that would close the terminal
    // just opened.
    if (problemsShown_->value())
      bottomPane_->setValue(StudioBottomPane::problems);
    else if (bottomPane_->value() == StudioBottomPane::problems)
      bottomPane_->setValue(StudioBottomPane::none);
  });
  bottomPaneListener_ =
      bottomPane_->addListener([this] { problemsShown_->setValue(bottomPane_->value() == StudioBottomPane::problems); });
  // The mode comes first because the tab, the main row and the files pane are derived from it. The
  // shell and project listeners are added last, so onChanged finds both pane controllers in place.
  mode_ = resolveMode();
  rightTab_ = defaultRightTabOf(mode_);
  lastProjectPath_ = projectState_.projectPath.value();
  mainPanes_ = createMainPanes();
  rightPanes_ = std::make_shared<quillon::PaneController>(rightMemory_->restored(studioRightGroupEntries(filesWanted())));
  rightMemory_->follow(rightPanes_);
  listenToMainPanes();
  shellListener_ = shell_.addListener([this] { onChanged(); });
  projectPathListener_ = projectState_.projectPath.addListener([this] { onChanged(); });
  if (projectService_) manifestListener_ = projectService_->manifest.addListener([this] { onChanged(); });
}

StudioShellModel::~StudioShellModel() {
  // Ended before anything else, so a posted write or notice timer that still runs finds the token
  // dead and leaves the members alone.
  alive_.end();
  // The posted write will no longer act, so a mode change still waiting is written here.
  writeStoredMode();
  dragDebouncer_.cancel();
  layoutBusyTimer_.cancel();
  noticeTimer_.cancel();
  problemsShownListener_.reset();
  bottomPaneListener_.reset();
  // These flags are shared beyond this object, and the timers that would have cleared them were
  // just cancelled; left set, they would report a busy layout or a drag with no end.
  if (previewLayoutBusyNotifier().value()) previewLayoutBusyNotifier().setValue(false);
  if (panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(false);
  mainPanesListener_.reset();
  mainMemory_.reset();
  rightMemory_.reset();
  shellListener_.reset();
  projectPathListener_.reset();
  manifestListener_.reset();
}

bool StudioShellModel::hasProject() const { return projectState_.projectPath.value().has_value(); }

StudioMode StudioShellModel::resolveMode() const {
  // A stored mode wins. With other text the kind of project decides: design for one the service
  // recognises, dev otherwise or without a service.
  if (projectState_.editorMode == "design") return StudioMode::design;
  if (projectState_.editorMode == "dev") return StudioMode::dev;
  return projectService_ && projectService_->isProject() ? StudioMode::design : StudioMode::dev;
}

bool StudioShellModel::filesWanted() const {
  const auto& path = projectState_.projectPath.value();
  return mode_ == StudioMode::dev && path && !path->empty();
}

// The memory used here is a temporary that just reads; listenToMainPanes makes the lasting one.
// Rows are stored under the mode's name, so the two modes keep separate divider places. The parsed
// order still names panes the text left out, so they are not dropped.
std::shared_ptr<quillon::PaneController> StudioShellModel::createMainPanes() const {
  const std::vector<PaneEntry> entries =
      StudioPaneMemory(projectState_, studioModeStoredText(mode_)).restored(studioMainRowEntries(mode_, rightOpen_));
  std::vector<PaneEntry> ordered;
  for (const std::string& id : parseStudioPaneOrder(paneOrder_, studioPaneIds(entries)))
    for (const PaneEntry& e : entries)
      if (e.id == id) ordered.push_back(e);
  return std::make_shared<quillon::PaneController>(std::move(ordered));
}

// Must follow each replacement of mainPanes_, and after mode_ is set: the memory is tied to one
// controller and stores under the current mode's name.
void StudioShellModel::listenToMainPanes() {
  mainPanesListener_ = mainPanes_->addListener([this] { onMainPanesChanged(); });
  mainMemory_ = std::make_unique<StudioPaneMemory>(projectState_, studioModeStoredText(mode_));
  mainMemory_->follow(mainPanes_);
}

// Puts sizes into the live controllers instead of making new ones, so their listeners and order
// stay. It starts from fresh entries, which is why a pane with no stored size goes back to its
// starting one.
void StudioShellModel::restorePaneSizes() {
  for (const PaneEntry& e : StudioPaneMemory(projectState_, studioModeStoredText(mode_))
                                .restored(studioMainRowEntries(mode_, rightOpen_)))
    mainPanes_->setSize(e.id, e.size);
  for (const PaneEntry& e : rightMemory_->restored(studioRightGroupEntries(filesWanted())))
    rightPanes_->setSize(e.id, e.size);
}

// Views may still hold the old controller, so callers notify listeners afterwards to have the new
// one picked up.
void StudioShellModel::rebuildMainPanes() {
  mainPanesListener_.reset();
  mainPanes_ = createMainPanes();
  listenToMainPanes();
}

void StudioShellModel::onMainPanesChanged() {
  // Each change during a drag raises the flag and runs the debouncer again, so the flag falls once
  // the changes pause, not at the moment the drag ends.
  if (!mainPanes_->isDragging()) return;
  if (!panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(true);
  dragDebouncer_.run([] {
    if (panelResizeDragNotifier().value()) panelResizeDragNotifier().setValue(false);
  });
}

void StudioShellModel::signalLayoutBusy() {
  previewLayoutBusyNotifier().setValue(true);
  layoutBusyTimer_ = base::Timer(kShellLayoutBusy, [] { previewLayoutBusyNotifier().setValue(false); });
}

void StudioShellModel::setMode(StudioMode mode, bool userInitiated) {
  // Set even when the mode stays the same: choosing the current mode also stops onChanged from
  // replacing it.
  if (userInitiated) modeChosen_ = true;
  if (mode == mode_) return;
  signalLayoutBusy();
  // Must precede the rebuild, which takes both the row's entries and its storage name from mode_.
  // The tab is kept when the new mode has it too.
  mode_ = mode;
  if (!rightTabBelongsTo(rightTab_, mode_)) rightTab_ = defaultRightTabOf(mode_);
  rebuildMainPanes();
  storeMode();
  syncFilesPane();
  notifyListeners();
}

void StudioShellModel::storeMode() {
  projectState_.editorMode = studioModeStoredText(mode_);
  // The timed save is armed too: the plug-in's exit and a change of project write one still pending.
  projectState_.scheduleSave();
  // One waiting write covers several changes, since it saves whatever mode is stored by then:
  // design, dev and design again in quick succession post a single write.
  if (modeWritePending_) return;
  modeWritePending_ = true;
  const base::LifetimeToken alive = alive_.token();
  std::function<void()> write = [this, alive] {
    if (alive.alive()) writeStoredMode();
  };
  // The hook goes before the event loop. With neither, the flag stays set and the destructor does
  // the write.
  if (scheduleStateWrite)
    scheduleStateWrite(std::move(write));
  else if (base::EventLoop* loop = base::EventLoop::currentOrNull())
    loop->post(std::move(write));
}

void StudioShellModel::writeStoredMode() {
  // Reached from the posted write and from the destructor; the first to come clears the flag and
  // the other does nothing.
  if (!modeWritePending_) return;
  modeWritePending_ = false;
  // Already written by someone else's save, or by the project change that came between.
  if (projectState_.savePending()) (void)projectState_.saveNow();
}

void StudioShellModel::selectTab(RightTab tab) {
  if (tab == rightTab_) return;
  rightTab_ = tab;
  notifyListeners();
}

void StudioShellModel::syncFilesPane() {
  const bool wanted = filesWanted();
  // Runs on each notice from the shell or project, so the controller is touched just when the
  // visibility differs.
  if (rightPanes_->isVisible("files") != wanted) rightPanes_->setVisible("files", wanted);
}

void StudioShellModel::syncRightVisible(bool visible) {
  if (mainPanes_->isVisible("right") != visible) mainPanes_->setVisible("right", visible);
}

// Notifies even when the pane was already open. The functions below rely on that, as they set
// rightTab_ directly beforehand.
void StudioShellModel::setRightOpen() {
  signalLayoutBusy();
  rightOpen_ = true;
  syncRightVisible(true);
  notifyListeners();
}

void StudioShellModel::openFileInCode(const std::string& path) {
  shell_.setCurrentFile(path);
  // Before the tab is set, because a mode change may replace the tab with the mode's default.
  setMode(StudioMode::dev);
  rightTab_ = RightTab::code;
  setRightOpen();
}

void StudioShellModel::showProblems() {
  setMode(StudioMode::dev);
  rightTab_ = RightTab::code;
  setRightOpen();
  problemsShown_->setValue(true);
}

// Unlike toggleBottomPane, this leaves a pane that is already shown open, and it brings the code
// tab into view first.
void StudioShellModel::showBottomPane(StudioBottomPane pane) {
  setMode(StudioMode::dev);
  rightTab_ = RightTab::code;
  setRightOpen();
  bottomPane_->setValue(pane);
}

void StudioShellModel::toggleBottomPane(StudioBottomPane pane) {
  bottomPane_->setValue(bottomPane_->value() == pane ? StudioBottomPane::none : pane);
}

void StudioShellModel::showNotice(std::string text) {
  notice_ = std::move(text);
  const base::LifetimeToken alive = alive_.token();
  noticeTimer_ = base::Timer(kNoticeTime, [this, alive] {
    if (alive.ended()) return;
    notice_.reset();
    notifyListeners();
  });
  notifyListeners();
}

void StudioShellModel::onChanged() {
  // Three sources call this function, so the path is compared to tell a real change of project
  // from other notices; otherwise each notice would undo the user's divider places.
  if (projectState_.projectPath.value() != lastProjectPath_) {
    lastProjectPath_ = projectState_.projectPath.value();
    ++previewGeneration_;
    // Another project: its own divider places, or the defaults.
    restorePaneSizes();
  }
  if (!modeChosen_) {
    const StudioMode resolved = resolveMode();
    if (resolved != mode_) {
      // Applied without storeMode, since the mode was derived from the project and not chosen by
      // the user.
      mode_ = resolved;
      if (!rightTabBelongsTo(rightTab_, mode_)) rightTab_ = defaultRightTabOf(mode_);
      rebuildMainPanes();
    }
  }
  // Needed even with the mode unchanged, because a path that appears or goes away also decides
  // whether the files are shown.
  syncFilesPane();
  notifyListeners();
}

void StudioShellModel::setPaneOrder(std::optional<std::string> paneOrder) {
  if (paneOrder == paneOrder_) return;
  paneOrder_ = std::move(paneOrder);
  rebuildMainPanes();
  notifyListeners();
}

void StudioShellModel::applyRouteParameters(const std::map<std::string, std::string>& query) {
  auto inspector = query.find("inspector");
  // "0" closes the right pane; another value or none leaves it as it is and does not open it
  // again. rightOpen_ is kept, so a main row rebuilt later starts closed too.
  if (inspector == query.end() || inspector->second != "0") return;
  rightOpen_ = false;
  syncRightVisible(false);
  notifyListeners();
}

void StudioShellModel::onHeaderAction(std::string_view action) {
  if (action == "mode:designer") {
    setMode(StudioMode::design);
  } else if (action == "mode:developer") {
    setMode(StudioMode::dev);
  } else if (action == "studio:skills") {
    if (onOpenSkills) onOpenSkills();
  } else if (action == "studio:history") {
    if (onOpenVersionHistory) onOpenVersionHistory();
  } else if (action == "studio:export") {
    if (onOpenExport) onOpenExport();
  } else if (action == "studio:tour") {
    startTour();
  }
}

void StudioShellModel::onLayersAction(std::string_view action) {
  constexpr std::string_view kPrefix = "layers:";
  if (action.substr(0, kPrefix.size()) != kPrefix) return;
  const std::string_view rest = action.substr(kPrefix.size());
  // The form is "layers:verb:id", split at the first colon after the prefix, so an id may contain
  // colons: "layers:select:a:b" selects "a:b". An empty verb is ignored.
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  const std::string_view verb = rest.substr(0, colon);
  const std::string id(rest.substr(colon + 1));
  if (!selection_) return;
  if (verb == "select") {
    selection_->requestSelect(selection_->artboardId(), id);
    return;
  }
  // A verb other than select opens the source file of the node with that id. A node without one
  // does nothing, and the search stops at the first match.
  for (const InspectorTreeNode& node : selection_->nodes()) {
    if (node.id != id) continue;
    if (node.source && !node.source->file.empty()) openFileInCode(node.source->file);
    return;
  }
}

bool StudioShellModel::onHotkey(const std::function<bool(const std::string& command)>& pressed) {
  // Commands are tried in this order and the first match wins; true tells the caller that the key
  // was used.
  if (pressed("toggleMode")) {
    setMode(otherStudioMode(mode_));
    return true;
  }
  if (pressed("search")) {
    showQuickOpen();
    return true;
  }
  if (pressed("findInFiles")) {
    showBottomPane(StudioBottomPane::findInFiles);
    return true;
  }
  return false;
}

void StudioShellModel::showQuickOpen() {
  if (quickOpenShown_) return;
  quickOpenShown_ = true;
  notifyListeners();
}

void StudioShellModel::closeQuickOpen(std::optional<std::string> query) {
  // Kept even when the panel is already closed; without a query the last one stays.
  if (query) lastQuery_ = std::move(*query);
  if (!quickOpenShown_) return;
  quickOpenShown_ = false;
  notifyListeners();
}

// The table is read without a range check, so step must be from 0 to kTourStepCount - 1;
// goToTourStep tests this before it asks.
StudioMode StudioShellModel::tourStepMode(int step) const { return kStudioTourSteps[step].mode; }
TourTarget StudioShellModel::tourStepTarget(int step) const { return kStudioTourSteps[step].target; }

void StudioShellModel::goToTourStep(int step) {
  if (step < 0 || step >= kTourStepCount) return;
  // Noted before setMode changes mode_, and passed on after listeners were told, so the measuring
  // side knows whether the layout has just been switched.
  const bool modeChanged = mode_ != tourStepMode(step);
  if (modeChanged) setMode(tourStepMode(step));
  tourStep_ = step;
  notifyListeners();
  if (onTourMeasure) onTourMeasure(modeChanged);
}

void StudioShellModel::tourNext() {
  // With four steps, step 3 leads to the end of the tour. With no tour running tourStep_ is -1, so
  // this starts it at step 0.
  if (tourStep_ + 1 < kTourStepCount)
    goToTourStep(tourStep_ + 1);
  else
    finishTour();
}

void StudioShellModel::finishTour() {
  tourStep_ = -1;
  // Cleared so that the next tour does not begin with the rectangle of this one.
  tourRect_.reset();
  notifyListeners();
}

void StudioShellModel::setTourRect(const quillon::Rect& rect) {
  // A measurement that arrives after the tour has ended is dropped, and an unchanged one sends no
  // notice, so measuring a still layout again does not set off another round of updates.
  if (tourStep_ < 0 || tourRect_ == rect) return;
  tourRect_ = rect;
  notifyListeners();
}

}  // namespace tovik::editor
