#include "editor/shell/editor_shell/studio_pane_layout.h"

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
  // Shares of the row. In a 1280-pixel window the chat keeps the width its mode bar and its
  // composer's controls need, the right-hand group the file tree with whole names and 80 columns
  // of code (a document of up to 99 lines), and the preview the rest, room for a phone-wide page
  // (about 195, 902 and 167); every pane grows with a wider window.
  PaneEntry chat{.id = "chat", .size = PaneSize::fraction(1.96), .minSize = PaneSize::pixels(190)};
  PaneEntry right{.id = "right", .visible = rightOpen, .size = PaneSize::fraction(9.06), .minSize = PaneSize::pixels(360)};
  PaneEntry preview{.id = "preview", .size = PaneSize::fraction(1.68), .minSize = PaneSize::pixels(160)};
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
