// Closing tabs and changes on disk: the two questions the editor asks.
#include <filesystem>

#include "base/async/exception_text.h"
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {

namespace {

std::string codeEditorBaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

const editor_ui::EditorLocalizations& CodeEditorWidgetState::texts() const {
  // Static, so the reference returned as a fallback stays valid after the call.
  static const std::shared_ptr<const editor_ui::EditorLocalizations> english = editor_ui::lookupEditorLocalizationsByName("en");
  return context_.texts ? *context_.texts : *english;
}

// Without a dialog host the answer is empty at once. Callers take that as the choice that loses
// nothing: the tab stays open, or the buffer is kept.
base::Future<std::optional<std::string>> CodeEditorWidgetState::ask(CodeEditorDialog dialog) {
  if (!context_.showDialog) return base::makeReadyFuture(std::optional<std::string>());
  return context_.showDialog(std::move(dialog));
}

// Asks only when the tab is dirty and the last save of its document failed; any other tab goes
// straight to closeAndRelease(). That method calls back here when the text still cannot be
// written, so the two alternate until the text is written or discarded, or the user cancels.
base::Future<void> CodeEditorWidgetState::requestCloseTab(int index) {
  const base::LifetimeToken alive = alive_.token();
  if (context_.tabs == nullptr) co_return;
  const auto tabs = context_.tabs->tabs();
  if (index < 0 || index >= static_cast<int>(tabs.size())) co_return;
  const auto tab = tabs[static_cast<std::size_t>(index)];
  // The path, not the index, identifies the tab from here on, because tabs can move or close while
  // the dialog is open.
  const std::string path = tab->path;
  const auto state = context_.openDocuments != nullptr ? context_.openDocuments->stateOf(path) : nullptr;
  if (!tab->isDirty || !state || !state->document->lastSaveError()) {
    co_await closeAndRelease(path);
    co_return;
  }
  const editor_ui::EditorLocalizations& t = texts();
  const std::string error = base::exceptionText(state->document->lastSaveError());
  CodeEditorDialog dialog;
  dialog.title = t.fileSaveFailed();
  dialog.content = t.codeEditorAutosaveFailed(tab->title, error);
  dialog.actions.emplace_back(t.discardChanges(), "discard");
  dialog.actions.emplace_back(t.cancel(), "cancel");
  dialog.actions.emplace_back(t.retry(), "save");
  const std::optional<std::string> answer = co_await ask(std::move(dialog));
  // A dialog closed without an answer ends here. "cancel" matches neither branch below, so it
  // leaves the tab and its text alone as well.
  if (alive.ended() || !answer) co_return;
  if (*answer == "save") {
    try {
      (void)co_await state->document->saveFile();
    } catch (...) {
      // A write that fails again brings the tab back with this question.
    }
    if (alive.ended()) co_return;
    co_await closeAndRelease(path);
  } else if (*answer == "discard") {
    try {
      // Back to the file's text, so closing writes nothing.
      co_await state->document->reloadFile();
    } catch (...) {
    }
    if (alive.ended()) co_return;
    co_await closeAndRelease(path);
  }
}

// Closes the tab first, then lets go of the documents that no remaining tab shows. A document
// still present after that was not written, and its tab is brought back.
base::Future<void> CodeEditorWidgetState::closeAndRelease(std::string path) {
  const base::LifetimeToken alive = alive_.token();
  const int index = codeEditorTabIndex(*context_.tabs, path);
  if (index < 0) co_return;
  context_.tabs->closeTab(index);
  if (context_.openDocuments == nullptr) co_return;
  std::vector<std::string> kept;
  for (const auto& tab : context_.tabs->tabs()) kept.push_back(tab->path);
  // The list is built after closeTab(), so the closed path is missing from it and its document is
  // up for release.
  co_await context_.openDocuments->retain(kept);
  if (alive.ended()) co_return;
  const auto state = context_.openDocuments->stateOf(path);
  if (!state) co_return;
  // Its text could not be written: the tab comes back dirty and asks what to do.
  context_.tabs->openFile(path);
  context_.tabs->markDirty(path);
  // A conflict with the disk has its own question, so the one about a failed save is not asked on
  // top of it.
  if (state->document->hasExternalConflict()) {
    // Showing it again asks about the other program's change.
    co_await switchTo(path, false);
    co_return;
  }
  // Showing it again compares the unwritten buffer with the unchanged file: not a change on disk.
  reopeningUnsaved_ = true;
  co_await switchTo(path, false);
  if (alive.ended()) co_return;
  // While the flag is set, onExternalFileChange() ignores every report, so it must be cleared as
  // soon as the switch is done or real changes on disk would go unnoticed.
  reopeningUnsaved_ = false;
  if (alive.ended()) co_return;
  // Looked up again, because the reopened tab need not have its former index.
  co_await requestCloseTab(codeEditorTabIndex(*context_.tabs, path));
}

// Acts only on the document now shown. A clean buffer is reloaded without a question, since it
// holds no unsaved edits; a dirty one is reloaded only if the user agrees.
base::Future<void> CodeEditorWidgetState::onExternalFileChange(std::shared_ptr<EditorDocument> changed) {
  const base::LifetimeToken alive = alive_.token();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || doc != changed || reopeningUnsaved_) co_return;
  if (doc->dirty()) {
    // Stopped before the question appears: an autosave firing while the dialog is open could write
    // the buffer over the other program's change before the user has chosen.
    doc->cancelAutosave();
    // The watcher and a save may both notice the same change: one question is enough.
    if (askingAboutDiskChange_ == doc) co_return;
    askingAboutDiskChange_ = doc;
    const editor_ui::EditorLocalizations& t = texts();
    CodeEditorDialog dialog;
    dialog.title = t.fileChangedExternally();
    dialog.content = t.codeEditorFileChangedExternally(codeEditorBaseName(doc->path().value_or("")));
    dialog.actions.emplace_back(t.keepMyVersion(), "false");
    dialog.actions.emplace_back(t.reload(), "true");
    const std::optional<std::string> answer = co_await ask(std::move(dialog));
    if (alive.ended()) co_return;
    // Cleared before acting on the answer, so the next change on disk can ask again.
    askingAboutDiskChange_.reset();
    // Anything but an explicit reload, a dismissed dialog included, keeps the user's text.
    if (answer != "true") {
      doc->keepBufferOverDisk();
      co_return;
    }
  }
  co_await doc->reloadFile();
  if (alive.ended()) co_return;
  // The highlighter holds its own reference to the text, so it is handed the reloaded one before
  // the rebuild.
  if (context_.openDocuments != nullptr) context_.openDocuments->active()->highlighter->updateContent(doc->sharedText());
  rebuild();
}

}  // namespace tovik::editor
