#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

class EditorDocument;
class FoldState;
class SemanticTokensService;
class SyntaxHighlighter;

// One open file: its document, folds, highlighting cache and the view's remembered layout.
class OpenFileState {
 public:
  OpenFileState(std::string path, std::shared_ptr<EditorDocument> document,
                std::shared_ptr<const SemanticTokensService> tokens);
  ~OpenFileState();

  std::string path;
  const std::shared_ptr<EditorDocument> document;
  const std::unique_ptr<FoldState> foldState;
  const std::unique_ptr<SyntaxHighlighter> highlighter;
  double scrollOffset = 0;
  double horizontalScrollOffset = 0;
  int longestLineIndex = 0;
  bool wasDirty = false;

  // Writes the pending change, then disposes the document and the folds; true when nothing
  // was lost. A document whose write failed, or that waits for the user's answer to another
  // program's change, is kept alive, undisposed.
  base::Future<bool> release();
  // Disposes without writing (after the buffer went elsewhere).
  void disposeNow();
};

}  // namespace tovik::editor
