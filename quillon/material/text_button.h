#pragma once

#include "quillon/material/button_style_button.h"

namespace quillon {

// A button of text alone, for the least emphatic actions.
class TextButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::string typeName() const override { return "TextButton"; }
};

}  // namespace quillon
