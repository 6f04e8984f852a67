/*
 * Wraps an editor's open documents in two callbacks that check the lifetime token before touching
 * `open`, which they capture by reference.
 */
#include "editor/widgets/code_editor/open_documents_buffers.h"

#include "editor/widgets/code_editor/open_documents.h"

namespace tovik::editor {

WorktreeBuffers openDocumentsBuffers(OpenDocuments& open, base::LifetimeToken editorAlive) {
  return {[editorAlive, &open] { return editorAlive.ended() ? base::makeReadyFuture() : open.flushAll(); },
          [editorAlive, &open] {
            if (editorAlive.alive()) (void)open.reconcileAll();
          }};
}

}  // namespace tovik::editor
