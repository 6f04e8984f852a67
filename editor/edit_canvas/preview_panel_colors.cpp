/*
 * Picks one of two shared palettes by the enclosing theme's brightness; whatever is not dark gets
 * the light one.
 */
#include "editor/edit_canvas/preview_panel_colors.h"

#include "quillon/theme/theme.h"

namespace tovik::editor {

const project::TovikColors& previewPanelColors(quillon::BuildContext& context) {
  return quillon::Theme::of(context).brightness == quillon::Brightness::dark ? project::TovikColors::dark
                                                                               : project::TovikColors::light;
}

}  // namespace tovik::editor
