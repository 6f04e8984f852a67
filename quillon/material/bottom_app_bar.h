#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The material-style bar at the bottom of a page, optionally with a round notch cut around a
// floating action button docked on its top edge.
class BottomAppBar : public StatelessView {
 public:
  explicit BottomAppBar(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<Color> color;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<double> height;
  // A circular notch around a docked floating action button.
  bool circularNotch = false;
  double notchMargin = 4.0;
  std::optional<EdgeInsets> padding;
  Clip clipBehavior = Clip::none;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultHeight = 80.0;
  static constexpr double kDefaultElevation = 3.0;
};

}  // namespace quillon
