/*
 * Builds the starting pane lists of the shell: the main row for each mode, and the file tree and
 * inspector inside the right-hand group. A closed pane stays in its list with the visible flag
 * off, so its size and minimum are still given.
 */
#include "editor/plugin/widgets/editor_shell/studio_pane_layout.h"

namespace tovik::editor {

using quillon::PaneEntry;
using quillon::PaneSize;

std::vector<PaneEntry> studioMainRowEntries(StudioMode mode, bool rightOpen) {
  if (mode == StudioMode::design) {
    PaneEntry chat{.id = "chat", .size = PaneSize::pixels(400), .minSize = PaneSize::pixels(300)};
    PaneEntry preview{.id = "preview", .size = PaneSize::fraction(1), .minSize = PaneSize::pixels(160)};
    PaneEntry right{
        .id = "right", .visible = rightOpen, .size = PaneSize::pixels(300), .minSize = PaneSize::pixels(240)};
    return {chat, preview, right};
  }
  // Shares of the row: at 1280 pixels the code editor's minimum holds and the chat and preview
  // get about 220 and 200; at 1920 about 350, 1130 and 430.
  constexpr double kRightMin =
      StudioPaneLayout::kFilesWidth + StudioPaneLayout::kDividerThickness + StudioPaneLayout::kCodeMinWidth;
  PaneEntry chat{.id = "chat", .size = PaneSize::fraction(1.3), .minSize = PaneSize::pixels(220)};
  // The shares add up to 7.1, so at 1280 pixels 4.2 of them come to about 757. That is below
  // kRightMin, 150 + 8 + 690 = 848, which is why the minimum decides there.
  PaneEntry right{
      .id = "right", .visible = rightOpen, .size = PaneSize::fraction(4.2), .minSize = PaneSize::pixels(kRightMin)};
  PaneEntry preview{.id = "preview", .size = PaneSize::fraction(1.6), .minSize = PaneSize::pixels(180)};
  return {chat, right, preview};
}

std::vector<PaneEntry> studioRightGroupEntries(bool filesVisible) {
  return {
      {.id = "files",
       .visible = filesVisible,
       .size = PaneSize::pixels(StudioPaneLayout::kFilesWidth),
       .minSize = PaneSize::pixels(StudioPaneLayout::kFilesMinWidth),
       .maxSize = PaneSize::pixels(StudioPaneLayout::kFilesMaxWidth)},
      {.id = "inspector", .size = PaneSize::fraction(1), .minSize = PaneSize::pixels(220)},
  };
}

}  // namespace tovik::editor
