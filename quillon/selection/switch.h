#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style switch: a tap, or a drag across its middle, reports the other state.
class Switch : public StatelessView {
 public:
  explicit Switch(bool value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  bool value = false;
  std::function<void(bool)> onChanged;
  std::optional<Color> activeThumbColor, activeTrackColor, inactiveThumbColor, inactiveTrackColor;
  std::optional<Color> focusColor, hoverColor;
  ViewRef build(BuildContext& context) const override;
};

// The iOS-style switch.
class CupertinoSwitch : public StatelessView {
 public:
  explicit CupertinoSwitch(bool value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  bool value = false;
  std::function<void(bool)> onChanged;
  std::optional<Color> activeTrackColor, thumbColor;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
