#pragma once

#include <optional>
#include <string>

#include "quillon/material/button_style_button.h"

namespace quillon {

enum class FloatingActionButtonSize { regular, small };

// The raised square-ish button for a screen's main action. With a hero tag it flies between
// routes that show a floating button with the same tag; without one it stays on its route.
class FloatingActionButton : public ButtonStyleButton {
 public:
  using ButtonStyleButton::ButtonStyleButton;
  std::optional<std::string> tooltip;
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  std::optional<double> elevation;
  FloatingActionButtonSize size = FloatingActionButtonSize::regular;
  std::optional<ButtonShape> shape;
  std::optional<std::string> heroTag;

  ButtonStyle defaultStyleOf(BuildContext& context) const override;
  std::optional<ButtonStyle> widgetStyle() const override;
  // Its size is fixed, whatever the density.
  VisualDensity visualDensityOf(BuildContext&) const override { return VisualDensity::standard(); }
  ViewRef decorate(BuildContext& context, ViewRef button) const override;
  std::string typeName() const override { return "FloatingActionButton"; }
};

}  // namespace quillon
