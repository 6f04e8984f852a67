/*
 * Ends the life of an open file's document and folds together: release() flushes the pending
 * autosave and may refuse, while disposeNow() goes straight to disposal.
 */
#include "editor/widgets/code_editor/open_file_state.h"

#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

namespace tovik::editor {

OpenFileState::OpenFileState(std::string filePath, std::shared_ptr<EditorDocument> fileDocument,
                             std::shared_ptr<const SemanticTokensService> tokens)
    : path(std::move(filePath)),
      document(std::move(fileDocument)),
      foldState(std::make_unique<FoldState>()),
      highlighter(std::make_unique<SyntaxHighlighter>(std::move(tokens))) {}

// Defined here because the header only forward declares the types that the unique_ptr members must
// delete.
OpenFileState::~OpenFileState() = default;

namespace {
base::Future<bool> releaseOpenFile(OpenFileState& state, std::shared_ptr<EditorDocument> document) {
  // survives-wait(state): its callers wait for the release holding the state, or its documents
  // kept until their disposal ends
  (void)co_await document->flushAutosave();
  // Asked after the flush, since only then is it known whether the write failed.
  if (document->dirty() && (document->lastSaveError() || document->hasExternalConflict()) && document->path())
    co_return false;
  state.disposeNow();
  co_return true;
}
}  // namespace

// The document goes along as its own shared_ptr, so the coroutine keeps it alive across the wait;
// the state is held only by reference.
base::Future<bool> OpenFileState::release() { return releaseOpenFile(*this, document); }

void OpenFileState::disposeNow() {
  document->dispose();
  foldState->dispose();
}

}  // namespace tovik::editor
