/*
 * Chooses an icon button's colours and assembles its views. The look is worked out from the active
 * flag, the optional active colour and the palette alone, and build puts it on a fixed-size face,
 * wraps that in an InkWell for hover and taps, and adds a Tooltip around it when there is text to
 * show.
 */
#include "editor_ui/controls/tovik_icon_button.h"

#include <cmath>

#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor_ui {
namespace {

// A 16% tint of the colour: its alpha scaled to 0.16.
std::uint32_t iconButtonTint(std::uint32_t argb) {
  // An opaque colour gives 255 * 0.16 = 40.8, rounded to 41 (0x29), so 0xFF3366CC becomes
  // 0x293366CC. A translucent colour gets a proportionally weaker tint.
  const auto alpha = static_cast<std::uint32_t>(std::lround(double(argb >> 24) * 0.16));
  return alpha << 24 | (argb & 0x00FFFFFF);
}

}  // namespace

TovikIconButtonLook tovikIconButtonLook(bool active, std::optional<std::uint32_t> activeColor,
                                        const project::TovikColors& colors) {
  if (!active) return {colors.textMuted, std::nullopt};
  if (!activeColor) return {colors.primary, std::nullopt};
  return {*activeColor, iconButtonTint(*activeColor)};
}

quillon::ViewRef TovikIconButton::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const TovikIconButtonLook look = tovikIconButtonLook(active, activeColor, colors);
  auto face = control_style::box(quillon::makeView<quillon::Center>(control_style::label(
                                     icon, control_style::textStyle(iconSize, look.icon))),
                                 {.fill = look.background, .radius = quillon::BorderRadius::circular(6)});
  // Compact density: the icon with 6 pixels around it.
  face->width = iconSize + 12;
  // With the default iconSize of 16 the face is 28 by 28.
  face->height = iconSize + 12;
  auto ink = std::make_shared<quillon::InkWell>(face);
  ink->borderRadius = quillon::BorderRadius::circular(6);
  ink->hoverColor = quillon::Color(colors.backgroundHover);
  ink->onTap = onPressed;
  if (tooltip.empty()) return ink;
  return std::make_shared<quillon::Tooltip>(tooltip, ink);
}

}  // namespace tovik::editor_ui
