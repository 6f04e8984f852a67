#pragma once

#include "quillon/material/button_style_button.h"

namespace quillon {

// A flat button framed by a thin outline.
class OutlinedButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::string typeName() const override { return "OutlinedButton"; }
};

}  // namespace quillon
