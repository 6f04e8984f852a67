/*
 * Builds the tab from the inside out: a label that can shrink, a box with a bottom border, a tap
 * area and an equal share of the strip.
 */
#include "editor/shell/editor_shell/right_tab_button.h"

#include "editor/builders/studio_shell_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {

quillon::ViewRef RightTabButton::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  auto fitted = std::make_shared<quillon::FittedBox>(
      quillon::BoxFit::scaleDown, studio_style::label(label, 13, selected ? colors.primary : colors.textMuted, selected));
  auto tab = std::make_shared<quillon::Container>(quillon::makeView<quillon::Center>(fitted));
  quillon::BoxDecoration underline;
  quillon::Border border;
  // The unselected tab keeps a transparent line of the same width, 2, so a change of selection
  // alters only its colour.
  border.bottom = {selected ? studio_style::color(colors.primary) : quillon::Color(0x00000000), 2};
  underline.border = border;
  tab->decoration = quillon::BoxDecorationPainter::of(underline);
  tab->padding = quillon::EdgeInsets::symmetric(6, 0);
  auto detector = std::make_shared<quillon::GestureDetector>(tab);
  // Lets the empty space around the label take taps too.
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = onTap;
  // Expanded has to stand directly in a row or column.
  return quillon::makeView<quillon::Expanded>(detector);
}

}  // namespace tovik::editor
