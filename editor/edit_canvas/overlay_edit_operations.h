#pragma once

// The layout overlay's operations as editor-core commands run through an edit controller, so
// that every gesture can be undone. Text edits here cover text literals; an owner that also
// edits translations replaces `onBeginEdit` and `onCommitText`.

#include <optional>
#include <string>

#include "editor/edit_canvas/layout_overlay.h"

namespace tovik::editor {

class EditController;
class PreviewPanelCallbacks;

// `host` is the controller's own panel, asked to drop a cancelled preview and for the text an
// inline edit starts from. Both are borrowed and must outlive the operations. Without an
// artboard id (the live preview) copies into another parent are not offered.
[[nodiscard]] LayoutOverlayOperations overlayEditOperations(EditController& controller, PreviewPanelCallbacks& host,
                                                            const std::optional<std::string>& artboardId);

}  // namespace tovik::editor
