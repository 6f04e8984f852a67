#pragma once

#include <vector>

#include "editor/plugin/widgets/editor_shell/studio_mode.h"
#include "quillon/panes/pane_entry.h"

namespace tovik::editor {

// Where the shell's panes start. In developer mode the code editor keeps room for 80 columns of
// its 13-pixel monospace text with a three-digit gutter, so the right-hand group never starts
// narrower than the file tree and that; the chat and the preview share what is left and grow
// with the window.
struct StudioPaneLayout {
  // 80 columns of the code editor's text, its gutter of three digits and its separator, with a
  // few pixels to spare.
  static constexpr double kCodeMinWidth = 690;
  static constexpr double kFilesWidth = 150;
  static constexpr double kFilesMinWidth = 140;
  static constexpr double kFilesMaxWidth = 360;
  static constexpr double kDividerThickness = 8;
};

// The chat, preview and right-hand entries of a mode, in the mode's default order.
std::vector<quillon::PaneEntry> studioMainRowEntries(StudioMode mode, bool rightOpen);
// The file tree and the right panel of the right-hand group.
std::vector<quillon::PaneEntry> studioRightGroupEntries(bool filesVisible);

}  // namespace tovik::editor
