#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The material-style panel that slides in from a side of a page, as tall as the page.
class Drawer : public StatelessView {
 public:
  explicit Drawer(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<Color> backgroundColor;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<double> width;
  // Absent: the outer corners rounded by 16.
  std::optional<BorderRadius> shapeRadius;
  // The outline of the shape.
  BorderSide side = BorderSide::none();
  Clip clipBehavior = Clip::none;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultWidth = 304.0;
  static constexpr double kDefaultElevation = 1.0;
};

}  // namespace quillon
