/*
 * Wraps each change the overlay asks for in a command and runs it through the edit controller,
 * while cancelling a preview and reading the text for an inline edit go to the panel. Gestures
 * with a commit flag hand it on unchanged; duplicate, delete and text edits commit at once. The
 * artboard id is copied into the callbacks, and every command carries it.
 */
#include "editor/edit_canvas/overlay_edit_operations.h"

#include <memory>

#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/line_col.h"
#include "editor/core/edit/preview_panel_callbacks.h"
#include "editor/core/edit/tovik_structural_edit.h"

namespace tovik::editor {

namespace {

// Gives none when the panel has no base text, when reading throws, or when no literal is found at
// that position. The source is taken by value because the coroutine still needs it after the wait,
// when a caller's reference may be gone.
base::Future<std::optional<EditTarget>> overlayLiteralTarget(PreviewPanelCallbacks& host, InspectorNodeSource source) {
  std::optional<std::string> base = co_await host.baseContent(source.file);
  if (!base) co_return std::nullopt;
  // The offset must be computed in the same text that is read next; in another state of the
  // document it could point elsewhere.
  const std::int64_t offset = offsetFromLineCol(*base, source.line, source.column);
  std::optional<std::string> literal;
  try {
    literal = TovikStructuralEdit::readTextLiteral(*base, offset);
  } catch (...) {
    co_return std::nullopt;
  }
  if (!literal) co_return std::nullopt;
  co_return EditTarget{*literal, std::nullopt};
}

}  // namespace

LayoutOverlayOperations overlayEditOperations(EditController& controller, PreviewPanelCallbacks& host,
                                              const std::optional<std::string>& artboardId) {
  using Source = InspectorNodeSource;
  // The callbacks live on after this function returns, so they capture these pointers by value.
  EditController* edits = &controller;
  PreviewPanelCallbacks* panel = &host;
  // The controller's result is dropped, so the overlay is not told here whether a command took
  // effect.
  auto run = [edits](std::shared_ptr<const EditCommand> command, bool commit) {
    (void)edits->run(std::move(command), commit);
  };
  LayoutOverlayOperations ops;
  ops.onReorder = [run, artboardId](const Source& parent, int from, int to, bool commit) {
    run(std::make_shared<ReorderCommand>(parent, from, to, artboardId), commit);
  };
  // Moves and copies stay within one document.
  ops.onReparent = [run, artboardId](const Source& element, const Source& parent, int index, bool commit) {
    if (element.file != parent.file) return;
    run(std::make_shared<ReparentCommand>(element, parent, index, artboardId), commit);
  };
  if (artboardId) {
    ops.onDuplicateInto = [run, artboardId](const Source& element, const Source& parent, int index, bool commit) {
      if (element.file != parent.file) return;
      run(std::make_shared<DuplicateIntoCommand>(element, parent, index, artboardId), commit);
    };
  }
  // Cancelling bypasses the controller: it clears the transient state under this artboard's id and
  // runs no command.
  ops.onCancelPreview = [panel, artboardId] { panel->clearTransient(artboardId); };
  ops.onDuplicate = [run, artboardId](const Source& element) {
    run(std::make_shared<DuplicateCommand>(element, artboardId), true);
  };
  ops.onDelete = [run, artboardId](const Source& element) {
    run(std::make_shared<DeleteCommand>(element, artboardId), true);
  };
  ops.onSetPadding = [run, artboardId](const Source& element, const PaddingInsets& change, bool commit) {
    run(std::make_shared<SetPaddingCommand>(element, change, artboardId), commit);
  };
  ops.onStackMove = [run, artboardId](const Source& element, quillon::Offset position, bool commit) {
    run(std::make_shared<StackMoveCommand>(element, position.dx, position.dy, artboardId), commit);
  };
  ops.onCommitText = [run, artboardId](const Source& element, const std::string& text) {
    run(std::make_shared<SetTextLiteralCommand>(element, text, artboardId), true);
  };
  ops.onBeginEdit = [panel](const Source& element) { return overlayLiteralTarget(*panel, element); };
  ops.onUndo = [edits] { (void)edits->undo(); };
  ops.onRedo = [edits] { (void)edits->redo(); };
  return ops;
}

}  // namespace tovik::editor
