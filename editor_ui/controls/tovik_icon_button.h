#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

// A compact icon button with a tooltip. While active its icon takes the active colour (primary
// by default) and, when an active colour is given, a 16% tint of it behind. Disabled (no
// `onPressed`) it looks the same but does nothing.
class TovikIconButton : public quillon::StatelessView {
 public:
  TovikIconButton(std::string icon, std::function<void()> onPressed, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), icon(std::move(icon)), onPressed(std::move(onPressed)) {}
  std::string icon;
  std::function<void()> onPressed;
  bool active = false;
  std::optional<std::uint32_t> activeColor;
  std::string tooltip;
  double iconSize = 16;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The icon colour and the background (none: transparent) of an icon button.
struct TovikIconButtonLook {
  std::uint32_t icon = 0;
  std::optional<std::uint32_t> background;
  bool operator==(const TovikIconButtonLook&) const = default;
};
TovikIconButtonLook tovikIconButtonLook(bool active, std::optional<std::uint32_t> activeColor,
                                        const project::TovikColors& colors);

}  // namespace tovik::editor_ui
