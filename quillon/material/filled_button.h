#pragma once

#include "quillon/material/button_style_button.h"

namespace quillon {

// The most emphatic flat button: filled with the primary colour.
class FilledButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::string typeName() const override { return "FilledButton"; }
};

}  // namespace quillon
