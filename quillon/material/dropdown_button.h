#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style drop-down selector: it shows the selected item (or the hint) with an arrow,
// and opens a menu of every item. It keeps no choice of its own: choosing reports the item's
// index, and the owner passes the new selection back. Without `onChanged` it is disabled.
class DropdownButton : public StatelessView {
 public:
  explicit DropdownButton(ViewList items, KeyRef key = nullptr)
      : StatelessView(std::move(key)), items(std::move(items)) {}
  ViewList items;
  // None, or out of range: nothing is selected and the hint shows.
  std::optional<int> selectedIndex;
  std::function<void(int index)> onChanged;
  ViewRef hint;
  bool isExpanded = false;
  int elevation = 8;
  double iconSize = 24.0;
  std::optional<Color> iconEnabledColor, iconDisabledColor, dropdownColor;
  std::optional<TextStyle> style;
  std::optional<BorderRadius> borderRadius;
  bool enabled() const { return bool(onChanged) && !items.empty(); }
  ViewRef build(BuildContext& context) const override;

  static constexpr double kItemHeight = 48.0;
};

}  // namespace quillon
