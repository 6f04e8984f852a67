#pragma once

#include <vector>

#include "editor/shell/editor_shell/studio_mode.h"
#include "quillon/panes/pane_entry.h"

namespace tovik::editor {

// Where the shell's panes start. In developer mode the code editor starts with room for 80
// columns of its 13-pixel monospace text and a two-digit gutter in a 1280-pixel window, and
// every pane grows with a wider one.
struct StudioPaneLayout {
  static constexpr double kFilesWidth = 150;
  static constexpr double kFilesMinWidth = 90;
  static constexpr double kFilesMaxWidth = 360;
  static constexpr double kDividerThickness = 8;
};

// The chat, preview and right-hand entries of a mode, in the mode's default order.
std::vector<quillon::PaneEntry> studioMainRowEntries(StudioMode mode, bool rightOpen);
// The file tree and the right panel of the right-hand group.
std::vector<quillon::PaneEntry> studioRightGroupEntries(bool filesVisible);

}  // namespace tovik::editor
