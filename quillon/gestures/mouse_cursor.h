#pragma once

namespace quillon {

// The 36 system cursors, then `uncontrolled` (leave the cursor as it is) and `defer` (let the
// region below decide).
enum class SystemMouseCursor {
  none, basic, click, forbidden, wait, progress, contextMenu, help, text, verticalText, cell, precise, move, grab,
  grabbing, noDrop, alias, copy, disappearing, allScroll, resizeLeftRight, resizeUpDown, resizeUpLeftDownRight,
  resizeUpRightDownLeft, resizeUp, resizeDown, resizeLeft, resizeRight, resizeUpLeft, resizeUpRight, resizeDownLeft,
  resizeDownRight, resizeColumn, resizeRow, zoomIn, zoomOut, uncontrolled, defer,
};
inline constexpr int kSystemMouseCursorCount = 36;

}  // namespace quillon
