/*
 * Keeps the open documents, the editor and the saved project state in step with the tab bar. A tab
 * change runs through onTabChanged, which saves the scroll of the tab being left, starts a
 * document switch through applyTabs and track, and then persists the tabs. A project load goes
 * through restoreTabsFromProjectState, which reopens the saved tabs with the listener off and then
 * calls onTabChanged once itself. The coroutines hold a lifetime token and check it after a
 * suspension before they touch members again, because stop may have run in between.
 */
#include "editor/widgets/code_editor/controllers/code_editor_lifecycle.h"

#include <cmath>

#include "base/async/lifetime.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

CodeEditorLifecycle::CodeEditorLifecycle(CodeEditorLifecycleContext context) : context_(std::move(context)) {}

CodeEditorLifecycle::~CodeEditorLifecycle() = default;

void CodeEditorLifecycle::start() {
  listenToTabs();
  EditorProjectState* state = context_.projectState;
  if (!state) return;
  loadedListening_ = state->loaded.addListener([this] { onProjectStateLoaded(); });
  // The project may have loaded before the listener was added, in which case this restore must be
  // started by hand.
  if (state->loaded.value()) {
    lastProjectRoot_ = state->projectRoot;
    restore_ = restoreTabsFromProjectState(false);
  }
}

void CodeEditorLifecycle::stop() {
  saveScrollPosition();
  loadedListening_.reset();
  tabsListening_.reset();
  // Ends the tokens held by suspended coroutines and by the callback in track, which then return
  // without using this object.
  alive_.end();
}

void CodeEditorLifecycle::listenToTabs() {
  if (context_.tabs) tabsListening_ = context_.tabs->addListener([this] { onTabChanged(); });
}

base::Future<void> CodeEditorLifecycle::restoreTabsFromProjectState(bool replaceExisting) {
  const base::LifetimeToken alive = alive_.token();
  EditorProjectState* state = context_.projectState;
  EditorTabsController* tabs = context_.tabs;
  if (!state || !tabs) co_return;
  // Without replaceExisting, tabs that are already open win over the saved ones.
  if (!replaceExisting && (state->openTabs.empty() || !tabs->isEmpty())) co_return;
  // Opening many tabs must not start a switch for each.
  tabsListening_.reset();
  // With the listener off, closeAll does not reach persistTabState, which would overwrite the
  // saved openTabs with an empty list before they are read below.
  if (replaceExisting) {
    tabs->closeAll();
    // The editor lets go of its document before retain is told to keep none, and afterwards
    // attaches to whichever one is active then.
    if (context_.editor) context_.editor->listenTo(nullptr);
    if (context_.openDocuments) co_await context_.openDocuments->retain({});
    if (alive.ended()) co_return;
    if (context_.editor && context_.openDocuments) context_.editor->listenTo(context_.openDocuments->active()->document);
  }
  // Copied because the loop below suspends, and the state's own list may change meanwhile.
  const std::vector<std::string> paths = state->openTabs;
  const std::int64_t activeIndex = state->activeTabIndex;
  for (const std::string& path : paths) {
    const bool exists = context_.fileSystem ? co_await context_.fileSystem->exists(path) : true;
    if (alive.ended()) co_return;
    if (exists) tabs->openFile(path);
  }
  const int count = int(tabs->tabs().size());
  // The saved index may no longer fit when files have vanished: index 2 with two tabs opened is
  // ignored.
  if (activeIndex >= 0 && activeIndex < count) tabs->setActive(int(activeIndex));
  listenToTabs();
  // Stands in for the notifications missed while the listener was off, and sets the pending switch
  // that loadFile joins.
  onTabChanged();
  if (const std::optional<std::string> active = codeEditorActiveTabPath(*tabs); active && context_.editor)
    co_await context_.editor->loadFile(*active);
}

void CodeEditorLifecycle::onProjectStateLoaded() {
  EditorProjectState* state = context_.projectState;
  if (!state || !state->loaded.value()) return;
  const std::optional<std::string> root = state->projectRoot;
  // The first load has no earlier root and a reload has the same one; neither closes the open
  // tabs.
  const bool replace = lastProjectRoot_.has_value() && lastProjectRoot_ != root;
  lastProjectRoot_ = root;
  restore_ = restoreTabsFromProjectState(replace);
}

void CodeEditorLifecycle::onTabChanged() {
  if (context_.notifyEditorChanged) context_.notifyEditorChanged();
  const std::optional<std::string> path = context_.tabs ? codeEditorActiveTabPath(*context_.tabs) : std::nullopt;
  // The scroll is kept for the tab being left: a tab that stays active (a letter marked it dirty)
  // keeps it until then, or until the exit.
  if (path != currentPath_) saveScrollPosition();
  currentPath_ = path;
  // This must follow the scroll save, which writes to the active document, since applyTabs goes on
  // to change which one that is.
  track(applyTabs(currentPath_));
  if (context_.onActiveFileChanged) context_.onActiveFileChanged(currentPath_.value_or(""));
  persistTabState();
  if (context_.rebuild) context_.rebuild();
}

void CodeEditorLifecycle::persistTabState() {
  EditorProjectState* state = context_.projectState;
  if (!state || !context_.tabs) return;
  std::vector<std::string> tabs;
  for (const EditorTabsController::TabPtr& tab : context_.tabs->tabs()) tabs.push_back(tab->path);
  // A tab marked dirty or clean changes neither: the state file is written only when they change,
  // as its write waits for the disk.
  if (tabs == state->openTabs && state->activeTabIndex == context_.tabs->activeIndex()) return;
  state->openTabs = std::move(tabs);
  state->activeTabIndex = context_.tabs->activeIndex();
  state->scheduleSave();
}

// Drops the documents whose tabs are gone, then either deactivates, when no tab is active, or
// switches the editor to the path. The result is none except for what switchTo reports.
base::Future<std::optional<std::string>> CodeEditorLifecycle::applyTabs(std::optional<std::string> path) {
  const base::LifetimeToken alive = alive_.token();
  OpenDocuments* open = context_.openDocuments;
  if (!open || !context_.tabs) co_return std::nullopt;
  std::vector<std::string> kept;
  for (const EditorTabsController::TabPtr& tab : context_.tabs->tabs()) kept.push_back(tab->path);
  co_await open->retain(std::move(kept));
  if (alive.ended()) co_return std::nullopt;
  if (!path) {
    co_await open->deactivate();
    if (alive.ended()) co_return std::nullopt;
    if (context_.editor) {
      context_.editor->listenTo(open->active()->document);
      context_.editor->dismissCompletion();
      context_.editor->closeInputConnection();
    }
    if (context_.rebuild) context_.rebuild();
    co_return std::nullopt;
  }
  if (!context_.editor) co_return std::nullopt;
  co_return co_await context_.editor->switchTo(*path);
}

void CodeEditorLifecycle::track(base::Future<std::optional<std::string>> future) {
  // The pointer's identity, not its value, marks the newest switch. If B starts while A is
  // running, A's id expires, so A finishing leaves pending_ pointing at B.
  auto id = std::make_shared<int>(0);
  pendingId_ = id;
  pending_ = future;
  const base::LifetimeToken alive = alive_.token();
  std::weak_ptr<int> mine = id;
  base::detach(future.then([this, alive, mine](const std::optional<std::string>&) {
    if (alive.ended() || mine.expired() || mine.lock() != pendingId_) return;
    pending_.reset();
    pendingId_.reset();
  }));
}

void CodeEditorLifecycle::saveScrollPosition() {
  const std::optional<double> offset = context_.scrollOffset ? context_.scrollOffset() : std::nullopt;
  OpenDocuments* open = context_.openDocuments;
  if (!offset || !open) return;
  const std::shared_ptr<OpenFileState>& active = open->active();
  if (!active || active->path.empty()) return;
  // The exact offset stays with the open document even when there is no project state; the state
  // gets just the top line, which does not depend on the line height.
  active->scrollOffset = *offset;
  EditorProjectState* state = context_.projectState;
  if (!state) return;
  const double lineHeight = context_.lineHeight ? context_.lineHeight() : 0;
  if (lineHeight <= 0) return;
  const std::int64_t topLine = std::int64_t(std::floor(*offset / lineHeight));
  if (const std::int64_t* stored = state->scrollTopLines.find(active->path); stored && *stored == topLine) return;
  state->scrollTopLines.set(active->path, topLine);
  state->scheduleSave();
}

void CodeEditorLifecycle::seedScrollOffset(OpenFileState& entry, bool wasOpen) const {
  EditorProjectState* state = context_.projectState;
  if (wasOpen || !state) return;
  const std::int64_t* line = state->scrollTopLines.find(entry.path);
  const double lineHeight = context_.lineHeight ? context_.lineHeight() : 0;
  if (line && *line > 0) entry.scrollOffset = double(*line) * lineHeight;
}

void CodeEditorLifecycle::handleFileRenamed(const std::string& oldPath, const std::string& newPath) {
  if (context_.openDocuments) context_.openDocuments->rename(oldPath, newPath);
  // Changed before the tab is, so that a tab notification sees the same path and does not take the
  // rename for leaving a tab.
  if (currentPath_ == oldPath) currentPath_ = newPath;
  if (context_.tabs) context_.tabs->updateTabPath(oldPath, newPath);
}

void CodeEditorLifecycle::handleFileDeleted(const std::string& path) {
  // A deleted file stays deleted: its buffer is dropped unwritten before the tab closes.
  if (context_.openDocuments) {
    // Read before discard, which can change the active document.
    const bool wasActive = context_.openDocuments->activePath() == path;
    context_.openDocuments->discard(path);
    if (wasActive && context_.editor) context_.editor->listenTo(context_.openDocuments->active()->document);
  }
  if (context_.tabs) context_.tabs->closeByPath(path);
}

}  // namespace tovik::editor
