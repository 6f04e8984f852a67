#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/visual_density.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The outline of a checkbox's square.
struct CheckboxShape {
  BorderRadius borderRadius = BorderRadius::circular(2);
  bool circle = false;
  bool operator==(const CheckboxShape&) const = default;
};

// A material-style checkbox. It shows `value` (none: the indeterminate dash, in tristate mode)
// and reports the next state, cycling false → true → none → false when tristate.
class Checkbox : public StatelessView {
 public:
  explicit Checkbox(std::optional<bool> value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  std::optional<bool> value;
  bool tristate = false;
  std::function<void(std::optional<bool>)> onChanged;
  std::optional<Color> activeColor, checkColor, focusColor, hoverColor;
  std::optional<CheckboxShape> shape;
  std::optional<BorderSide> side;
  std::optional<VisualDensity> visualDensity;

  // The state a tap moves to.
  std::optional<bool> nextValue() const;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
