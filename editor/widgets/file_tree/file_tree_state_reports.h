#pragma once

namespace tovik::editor {

class EditorStateController;
class FileTreeWidget;

// Sends the tree's reports to the editor state above it: deleted and renamed files (which the
// code editor follows) and the tree's scanner while the tree keeps it. Without a controller the
// reports are dropped.
void reportFileTreeToEditorState(FileTreeWidget& tree, EditorStateController* controller);

}  // namespace tovik::editor
