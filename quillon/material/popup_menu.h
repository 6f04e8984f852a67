#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// One entry of a popup menu and the value choosing it reports.
struct PopupMenuItem {
  std::any value;
  ViewRef child;
  double height = kDefaultHeight;
  bool enabled = true;
  static constexpr double kDefaultHeight = 48.0;
};

enum class PopupMenuPosition { over, under };

// A button that opens a menu next to itself. The items are asked for each time the menu opens;
// choosing one closes the menu and reports its value.
class PopupMenuButton : public StatelessView {
 public:
  using ItemBuilder = std::function<std::vector<PopupMenuItem>()>;
  explicit PopupMenuButton(ItemBuilder itemBuilder, KeyRef key = nullptr)
      : StatelessView(std::move(key)), itemBuilder(std::move(itemBuilder)) {}
  ItemBuilder itemBuilder;
  std::function<void(const std::any& value)> onSelected;
  // The button shows `child`, else `icon`, else the three dots of a menu.
  ViewRef child;
  ViewRef icon;
  std::optional<double> iconSize;
  std::optional<Color> iconColor;
  std::optional<std::string> tooltip;
  // The menu's look.
  std::optional<double> elevation;
  std::optional<Color> color;
  std::optional<ButtonShape> shape;
  Offset offset;
  // The ink of the button.
  std::optional<BorderRadius> borderRadius;
  bool enabled = true;
  EdgeInsets padding = EdgeInsets::all(8.0);
  std::optional<PopupMenuPosition> position;
  ViewRef build(BuildContext& context) const override;

  // Opens the menu for the button at `context`; nothing without a navigator.
  void open(BuildContext& context) const;
};

// The panel of a popup menu (also what a drop-down opens): items in a column on raised material.
class PopupMenuPanel : public StatelessView {
 public:
  PopupMenuPanel(ViewList items, KeyRef key = nullptr)
      : StatelessView(std::move(key)), items(std::move(items)) {}
  ViewList items;
  std::optional<double> elevation;
  std::optional<Color> color;
  std::optional<BorderRadius> borderRadius;
  std::optional<double> maxHeight;
  double minWidth = 112.0;
  double maxWidth = 280.0;
  ViewRef build(BuildContext& context) const override;
};

// Opens a menu of `items` at a point of the window (a context menu) over the nearest navigator; the
// future completes with the chosen item's value, or empty when the menu closes without a choice.
base::Future<std::any> showMenu(const Element& context, Offset globalPosition,
                                std::vector<PopupMenuItem> items);

}  // namespace quillon
