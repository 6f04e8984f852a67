// Opening files, switching the shown document and resolving agents' paths.
#include "base/files/root_path.h"
#include "editor/core/project/editor_paths.h"
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"

#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {

std::string CodeEditorWidgetState::resolveProjectPath(const std::string& path) const {
  return absoluteFrom(path, context_.projectRoot ? context_.projectRoot() : std::nullopt);
}

bool CodeEditorWidgetState::insideProject(const std::string& resolved) const {
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  return root && !root->empty() && base::isInsideRoot(*root, resolved);
}

base::Future<void> CodeEditorWidgetState::loadFile(std::string path) {
  std::weak_ptr<int> alive = alive_;
  if (context_.tabs == nullptr) co_return;
  quillon::debugPrint("[CodeEditor] _loadFile: " + path);
  context_.tabs->openFile(path);
  if (context_.pendingSwitch) {
    if (std::optional<base::Future<void>> pending = context_.pendingSwitch()) {
      co_await *pending;
      co_return;
    }
  }
  if (alive.expired()) co_return;
  co_await switchTo(path, true);
}

base::Future<void> CodeEditorWidgetState::openFileAtLine(std::string path, int line) {
  std::weak_ptr<int> alive = alive_;
  co_await loadFile(path);
  if (alive.expired() || line <= 0) co_return;
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) co_return;
  doc->setCursor({std::clamp(line - 1, 0, doc->lineCount() - 1), 0});
  if (context_.ensureCursorVisible) context_.ensureCursorVisible();
}

base::Future<void> CodeEditorWidgetState::switchTo(std::string path, bool refresh) {
  std::weak_ptr<int> alive = alive_;
  OpenDocuments* open = context_.openDocuments;
  if (open == nullptr) co_return;
  if (open->activePath() == path) {
    if (refresh) co_await open->active()->document->reconcileWithDisk();
    co_return;
  }
  publishToDiagnosticsHub();
  const OpenDocuments::StatePtr leaving = open->active();
  listening_.reset();
  listened_.reset();
  resetPerFileState();
  const bool wasOpen = open->stateOf(path) != nullptr;
  const OpenDocuments::StatePtr activated = co_await open->activate(path);
  if (alive.expired()) co_return;
  if (activated && activated->path == path) {
    if (context_.onFileActivated) context_.onFileActivated(*activated, wasOpen);
    if (leaving && !leaving->path.empty() && !leaving->document->dirty() && context_.tabs != nullptr) {
      context_.tabs->markClean(leaving->path);
    }
    listenTo(activated->document);
    syncDerived();
  } else {
    listenTo(open->active()->document);
  }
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
