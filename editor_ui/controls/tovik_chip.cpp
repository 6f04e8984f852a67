/*
 * Lays out an icon or leading view, a label and a trailing view in one outlined box, which gets
 * ink only when there is an `onTap`. `dense` lowers the box from 32 to 26 and makes icon and label
 * one size smaller.
 */
#include "editor_ui/controls/tovik_chip.h"

#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor_ui {

quillon::ViewRef TovikChip::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::ViewList row;
  // A `leading` view replaces the icon, and `icon` is then not used.
  row.push_back(
      leading ? leading
              : control_style::label(icon, control_style::textStyle(dense ? 13 : 14, colors.textMuted)));
  row.push_back(quillon::makeView<quillon::SizedBox>(8.0, std::nullopt));
  row.push_back(quillon::makeView<quillon::Flexible>(
      control_style::label(label, control_style::textStyle(dense ? 11 : 12, colors.textSecondary))));
  // This gap is added even when no trailing view follows.
  row.push_back(quillon::makeView<quillon::SizedBox>(4.0, std::nullopt));
  if (trailing) row.push_back(trailing);
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  auto face = control_style::box(quillon::makeView<quillon::Row>(row, config),
                                 {.fill = colors.backgroundElevated,
                                  .outline = colors.border,
                                  .radius = quillon::BorderRadius::circular(8)});
  face->height = dense ? 26 : 32;
  face->padding = quillon::EdgeInsets::symmetric(8, 0);
  if (!onTap) return face;
  auto ink = std::make_shared<quillon::InkWell>(face);
  // Matches the box's radius, so the ink does not show past its corners.
  ink->borderRadius = quillon::BorderRadius::circular(8);
  ink->onTap = onTap;
  return ink;
}

}  // namespace tovik::editor_ui
