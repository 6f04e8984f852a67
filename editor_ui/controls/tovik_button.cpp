/*
 * Builds the button in two steps: `tovikButtonLook` picks the colours from variant and enabled
 * state, and `build` lays out icon, label and trailing view in a box with them. An empty
 * `onPressed` decides both the disabled look and the missing ink.
 */
#include "editor_ui/controls/tovik_button.h"

#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor_ui {

TovikButtonLook tovikButtonLook(TovikButtonVariant variant, bool enabled,
                                const project::TovikColors& colors) {
  // Tested before the variant, so even a disabled ghost button has a fill, and a disabled
  // secondary one loses its border.
  if (!enabled) return {colors.primaryUnfocused, colors.textFaint, std::nullopt};
  switch (variant) {
    case TovikButtonVariant::primary:
      return {colors.primary, colors.inkOnPrimary(), std::nullopt};
    case TovikButtonVariant::secondary:
      return {colors.backgroundElevated, colors.textPrimary, colors.border};
    case TovikButtonVariant::ghost:
      break;
  }
  // Ghost: alpha 0 leaves whatever lies behind visible, with no border.
  return {0x00000000, colors.textSecondary, std::nullopt};
}

quillon::ViewRef TovikButton::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const TovikButtonLook look = tovikButtonLook(variant, static_cast<bool>(onPressed), colors);
  quillon::ViewRef text = control_style::label(label, control_style::textStyle(12, look.foreground, 500));
  quillon::ViewRef content = text;
  if (leadingIcon || trailing) {
    quillon::ViewList row;
    if (leadingIcon)
      row.push_back(control_style::label(*leadingIcon, control_style::textStyle(16, look.foreground)));
    // Only the label may shrink; the icon and the trailing view keep their size.
    row.push_back(quillon::makeView<quillon::Flexible>(text));
    if (trailing) row.push_back(trailing);
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.spacing = 8;
    content = quillon::makeView<quillon::Row>(row, config);
  }
  auto face = control_style::box(
      quillon::makeView<quillon::Align>(quillon::Alignment::center(), content, 1.0, 1.0),
      {.fill = look.background, .outline = look.border, .radius = quillon::BorderRadius::circular(8)});
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  // At least 32 high, but free to grow with larger content.
  face->constraints = quillon::BoxConstraints{0, quillon::kInfinity, 32, quillon::kInfinity};
  if (!onPressed) return face;
  auto ink = std::make_shared<quillon::InkWell>(face);
  // The same radius as the box, so the ink stays within its corners.
  ink->borderRadius = quillon::BorderRadius::circular(8);
  ink->onTap = onPressed;
  return ink;
}

}  // namespace tovik::editor_ui
