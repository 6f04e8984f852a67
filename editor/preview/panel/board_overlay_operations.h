#pragma once

// The layout overlay of one artboard on the design board, driving the panel's board editor:
// every gesture becomes one of the editor's undoable operations on that artboard.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/edit_canvas/artboard_cell.h"
#include "editor/edit_canvas/layout_overlay.h"

namespace tovik::editor {

class EditSelectionController;
class PreviewBoardEditor;

// Where an element's source opens in the code editor, at a line.
using OpenSource = std::function<void(const std::string& file, std::int64_t line)>;

[[nodiscard]] LayoutOverlayOperations boardOverlayOperations(const std::shared_ptr<PreviewBoardEditor>& editor,
                                                             const std::string& artboardId, OpenSource onOpenSource);

// The same operations on the live preview: its uncommitted previews go to the guest, and
// copies into another parent are not offered.
[[nodiscard]] LayoutOverlayOperations liveOverlayOperations(
    const std::shared_ptr<PreviewBoardEditor>& editor, OpenSource onOpenSource);

// Builds the overlay over each artboard once it has reported its tree. `selection` is borrowed
// and may be null.
[[nodiscard]] ArtboardOverlayBuilder boardOverlayBuilder(std::shared_ptr<PreviewBoardEditor> editor,
                                                         EditSelectionController* selection,
                                                         OpenSource onOpenSource = nullptr);

}  // namespace tovik::editor
