#include "editor/preview/panel/board_overlay_operations.h"

#include "editor/preview/panel/preview_board_editor.h"

namespace tovik::editor {

namespace {

EditCommit boardEditCommit(bool commit) { return commit ? EditCommit::commit : EditCommit::preview; }

LayoutOverlayOperations scopedOverlayOperations(const std::shared_ptr<PreviewBoardEditor>& editor,
                                                const std::optional<std::string>& id) {
  using Source = InspectorNodeSource;
  LayoutOverlayOperations ops;
  ops.onReorder = [editor, id](const Source& parent, int from, int to, bool commit) {
    (void)editor->applyReorder(parent, from, to, boardEditCommit(commit), id);
  };
  ops.onReparent = [editor, id](const Source& element, const Source& parent, int index, bool commit) {
    (void)editor->applyReparent(element, parent, index, boardEditCommit(commit), id);
  };
  ops.onCancelPreview = [editor, id] { editor->clearTransient(id); };
  ops.onDuplicate = [editor, id](const Source& element) { (void)editor->applyDuplicate(element, id); };
  ops.onDelete = [editor, id](const Source& element) { (void)editor->applyDelete(element, id); };
  ops.onSetPadding = [editor, id](const Source& element, const PaddingInsets& change, bool commit) {
    (void)editor->applySetPadding(element, change, boardEditCommit(commit), id);
  };
  ops.onStackMove = [editor, id](const Source& element, quillon::Offset position, bool commit) {
    (void)editor->applyStackMove(element, position.dx, position.dy, boardEditCommit(commit), id);
  };
  ops.onCommitText = [editor, id](const Source& element, const std::string& text) {
    (void)editor->commitText(element, text, id);
  };
  ops.onBeginEdit = [editor](const Source& element) { return editor->beginEdit(element); };
  ops.onUndo = [editor] { (void)editor->undo(); };
  ops.onRedo = [editor] { (void)editor->redo(); };
  return ops;
}


}  // namespace

LayoutOverlayOperations boardOverlayOperations(const std::shared_ptr<PreviewBoardEditor>& editor,
                                               const std::string& artboardId, OpenSource onOpenSource) {
  LayoutOverlayOperations ops = scopedOverlayOperations(editor, artboardId);
  ops.onOpenSource = std::move(onOpenSource);
  ops.onDuplicateInto = [editor, id = std::optional<std::string>(artboardId)](
                            const InspectorNodeSource& element, const InspectorNodeSource& parent, int index,
                            bool commit) {
    (void)editor->applyDuplicateInto(element, parent, index, id, boardEditCommit(commit));
  };
  return ops;
}

LayoutOverlayOperations liveOverlayOperations(
    const std::shared_ptr<PreviewBoardEditor>& editor, OpenSource onOpenSource) {
  LayoutOverlayOperations ops = scopedOverlayOperations(editor, std::nullopt);
  ops.onOpenSource = std::move(onOpenSource);
  return ops;
}


ArtboardOverlayBuilder boardOverlayBuilder(std::shared_ptr<PreviewBoardEditor> editor,
                                           EditSelectionController* selection, OpenSource onOpenSource) {
  return [editor = std::move(editor), selection, onOpenSource = std::move(onOpenSource)](const std::string& artboardId,
                                                 const std::vector<InspectorTreeNode>& tree, quillon::Size size,
                                                 quillon::Size reportedSize) -> quillon::ViewRef {
    auto overlay = std::make_shared<LayoutOverlay>(artboardId, boardOverlayOperations(editor, artboardId, onOpenSource), selection);
    overlay->nodes = std::make_shared<const OverlayNodes>(tree);
    overlay->contentSize = reportedSize;
    overlay->viewSize = size;
    return overlay;
  };
}

}  // namespace tovik::editor
