#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A row of buttons joined in one outline, each shown selected or not by its owner; a press
// reports the button's index.
class ToggleButtons : public StatelessView {
 public:
  ToggleButtons(ViewList children, std::vector<bool> isSelected, KeyRef key = nullptr)
      : StatelessView(std::move(key)), children(std::move(children)), isSelected(std::move(isSelected)) {}
  ViewList children;
  // One entry per child; missing entries are unselected.
  std::vector<bool> isSelected;
  std::function<void(int index)> onPressed;
  std::optional<Color> color, selectedColor, fillColor, focusColor, hoverColor, splashColor;
  std::optional<Color> borderColor, selectedBorderColor, disabledColor, disabledBorderColor;
  std::optional<double> borderRadius, borderWidth;

  bool selectedAt(std::size_t index) const { return index < isSelected.size() && isSelected[index]; }
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
