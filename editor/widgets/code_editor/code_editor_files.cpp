// Opening files, switching the shown document and resolving agents' paths.
#include <cerrno>
#include <iostream>

#include "base/async/exception_text.h"
#include "base/files/file_error.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "editor/core/project/editor_paths.h"
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {

std::string CodeEditorWidgetState::resolveProjectPath(const std::string& path) const {
  return absoluteFrom(path, context_.projectRoot ? context_.projectRoot() : std::nullopt);
}

bool CodeEditorWidgetState::insideProject(const std::string& resolved) const {
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  return root && !root->empty() && base::isInsideRoot(*root, resolved);
}

base::Future<CodeEditorWidgetState::OpenRefusal> CodeEditorWidgetState::loadFile(std::string path) {
  const base::LifetimeToken alive = alive_.token();
  if (context_.tabs == nullptr) co_return "the editor has no tabs";
  quillon::debugPrint("[CodeEditor] _loadFile: " + path);
  context_.tabs->openFile(path);
  if (context_.pendingSwitch) {
    if (std::optional<base::Future<OpenRefusal>> pending = context_.pendingSwitch()) {
      // The switch under way shows the tab opened now, or says why it could not.
      OpenRefusal refusal = co_await *pending;
      if (alive.ended()) co_return std::nullopt;
      const OpenDocuments* open = context_.openDocuments;
      if (open != nullptr && open->activePath() == path) co_return std::nullopt;
      co_return refusal.value_or("not opened: " + path);
    }
  }
  if (alive.ended()) co_return std::nullopt;
  co_return co_await switchTo(path, true);
}

base::Future<CodeEditorWidgetState::OpenRefusal> CodeEditorWidgetState::openFileAtLine(std::string path, int line) {
  const base::LifetimeToken alive = alive_.token();
  OpenRefusal refusal = co_await loadFile(path);
  if (refusal || alive.ended() || line <= 0) co_return refusal;
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) co_return std::nullopt;
  doc->setCursor({std::clamp(line - 1, 0, doc->lineCount() - 1), 0});
  if (context_.ensureCursorVisible) context_.ensureCursorVisible();
  co_return std::nullopt;
}

base::Future<CodeEditorWidgetState::OpenRefusal> CodeEditorWidgetState::switchTo(std::string path, bool refresh) {
  const base::LifetimeToken alive = alive_.token();
  OpenDocuments* open = context_.openDocuments;
  if (open == nullptr) co_return "the editor holds no documents";
  if (open->activePath() == path) {
    if (refresh) co_await open->active()->document->reconcileWithDisk();
    co_return std::nullopt;
  }
  publishToDiagnosticsHub();
  const OpenDocuments::StatePtr leaving = open->active();
  listening_.reset();
  listened_.reset();
  resetPerFileState();
  const bool wasOpen = open->stateOf(path) != nullptr;
  OpenDocuments::StatePtr activated;
  std::exception_ptr failure;
  try {
    activated = co_await open->activate(path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return std::nullopt;
  if (failure) {
    // The file left stays shown, so it is watched again.
    open->active()->document->resumeWatch();
    listenTo(open->active()->document);
    co_return reportOpenFailure(path, failure);
  }
  if (activated && activated->path == path) {
    if (context_.onFileActivated) context_.onFileActivated(*activated, wasOpen);
    if (leaving && !leaving->path.empty() && !leaving->document->dirty() && context_.tabs != nullptr) {
      context_.tabs->markClean(leaving->path);
    }
    listenTo(activated->document);
    syncDerived(true);
    co_return std::nullopt;
  }
  // Another switch came first and its file is shown.
  listenTo(open->active()->document);
  co_return "not opened: " + path;
}

namespace {

bool refusedAsNotText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const base::FileError& error) {
    return error.errorNumber() == EILSEQ;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string CodeEditorWidgetState::reportOpenFailure(const std::string& path, std::exception_ptr failure) {
  const std::string reason = base::exceptionText(failure);
  std::cerr << "[CodeEditor] not opened: " << path << ": " << reason << std::endl;
  // Its tab would show a file the editor does not hold.
  if (context_.tabs != nullptr) {
    if (const int index = codeEditorTabIndex(*context_.tabs, path); index >= 0)
      context_.tabs->closeTab(index);
  }
  const editor_ui::EditorLocalizations& t = texts();
  CodeEditorDialog dialog;
  dialog.title = t.fileOpenFailed();
  dialog.content = t.codeEditorOpenFailed(base::fileName(path), reason);
  dialog.actions.emplace_back(t.ok(), "ok");
  dialog.returnAnswer = "ok";
  (void)ask(std::move(dialog));
  if (refusedAsNotText(failure)) publishNotTextIssue(path);
  return reason;
}

void CodeEditorWidgetState::listenTo(std::shared_ptr<EditorDocument> doc) {
  if (doc == listened_) return;
  listening_.reset();
  listened_ = std::move(doc);
  caretSeen_ = listened_ ? std::optional<CaretSeen>(CaretSeen{listened_->cursor(), listened_->lineCount()})
                         : std::nullopt;
  if (listened_) listening_ = listened_->addListener([this] { onDocumentChanged(); });
}

}  // namespace tovik::editor
