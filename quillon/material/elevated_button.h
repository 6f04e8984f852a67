#pragma once

#include "quillon/material/button_style_button.h"

namespace quillon {

// A button on raised material: a tinted surface with a shadow that grows under the pointer.
class ElevatedButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::optional<ButtonStyle> themeStyleOf(BuildContext& context) const override;
  // A style of the two colours; the disabled look and the ink derive from them.
  static ButtonStyle styleFrom(std::optional<Color> backgroundColor, std::optional<Color> foregroundColor);
  std::string typeName() const override { return "ElevatedButton"; }
};

}  // namespace quillon
