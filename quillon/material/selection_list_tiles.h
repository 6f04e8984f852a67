#pragma once

// List tiles built around a selection control: the whole tile toggles the control, the control
// keeps no value of its own, and a tile without its change handler is disabled.

#include <functional>
#include <optional>

#include "quillon/material/list_tile.h"
#include "quillon/selection/checkbox.h"

namespace quillon {

// What the three control tiles share.
struct ControlTileLook {
  ViewRef title, subtitle, secondary;
  bool selected = false;
  std::optional<bool> dense;
  std::optional<EdgeInsets> contentPadding;
  std::optional<ButtonShape> shape;
  std::optional<Color> tileColor, selectedTileColor;
  ListTileControlAffinity controlAffinity = ListTileControlAffinity::platform;
};

class SwitchListTile : public StatelessView {
 public:
  explicit SwitchListTile(bool value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  bool value;
  std::function<void(bool)> onChanged;
  std::optional<Color> activeThumbColor, activeTrackColor, inactiveThumbColor, inactiveTrackColor;
  ControlTileLook look;
  ViewRef build(BuildContext& context) const override;
};

class CheckboxListTile : public StatelessView {
 public:
  explicit CheckboxListTile(std::optional<bool> value, KeyRef key = nullptr)
      : StatelessView(std::move(key)), value(value) {}
  std::optional<bool> value;
  bool tristate = false;
  std::function<void(std::optional<bool>)> onChanged;
  std::optional<Color> activeColor, checkColor;
  std::optional<BorderSide> side;
  ControlTileLook look;
  ViewRef build(BuildContext& context) const override;
};

// Selected when its value is the group's; a tap chooses it (or, toggleable and chosen, clears it).
class RadioListTile : public StatelessView {
 public:
  explicit RadioListTile(bool checked, KeyRef key = nullptr)
      : StatelessView(std::move(key)), checked(checked) {}
  bool checked;
  bool toggleable = false;
  // True: this tile was chosen; false: a toggleable chosen tile was tapped again.
  std::function<void(bool choose)> onChanged;
  std::optional<Color> activeColor;
  ControlTileLook look;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
