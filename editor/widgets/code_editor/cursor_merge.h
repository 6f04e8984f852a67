#pragma once

#include <vector>

#include "editor/widgets/code_editor/doc_position.h"

namespace tovik::editor {

// Sorts the cursors by caret and joins those that share a caret or whose non-empty
// selections overlap; a merged selection runs forward.
std::vector<CursorState> mergeCursors(std::vector<CursorState> cursors);

}  // namespace tovik::editor
