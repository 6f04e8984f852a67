#pragma once

#include <optional>
#include <string>

#include "quillon/material/button_style_button.h"

namespace quillon {

// A round button around an icon (its child). The direct settings fold into a style under the
// one given in `style`, which wins where both set a property.
class IconButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  std::optional<double> iconSize;
  std::optional<Color> color;
  std::optional<double> splashRadius;
  // Shown while the pointer rests on the button or after a long press.
  std::optional<std::string> tooltip;
  std::optional<EdgeInsets> padding;
  std::optional<Color> splashColor;
  std::optional<Color> highlightColor;
  std::optional<Color> disabledColor;
  std::optional<VisualDensity> visualDensity;

  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::optional<ButtonStyle> widgetStyle() const override;
  VisualDensity visualDensityOf(BuildContext& context) const override;
  ButtonInk inkOf() const override { return {splashColor, highlightColor, splashRadius}; }
  ViewRef decorate(BuildContext& context, ViewRef button) const override;
  std::string typeName() const override { return "IconButton"; }
};

}  // namespace quillon
