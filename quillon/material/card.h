#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style card: a slightly raised sheet with rounded corners, set off by a margin.
class Card : public StatelessView {
 public:
  explicit Card(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<Color> color;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<BorderRadius> shapeRadius;
  bool circle = false;
  // The outline of the shape.
  BorderSide side = BorderSide::none();
  std::optional<EdgeInsets> margin;
  // Absent: the card theme's, else no clipping.
  std::optional<Clip> clipBehavior;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultElevation = 1.0;
};

}  // namespace quillon
