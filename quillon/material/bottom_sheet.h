#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style sheet shown where it stands, along the bottom of what holds it. It has no
// animation of its own; a vertical drag on it is taken while dragging is enabled, so what lies
// behind does not scroll, and leaves it in place.
class BottomSheet : public StatelessView {
 public:
  explicit BottomSheet(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::function<void()> onClosing;
  std::optional<Color> backgroundColor, shadowColor;
  std::optional<double> elevation;
  std::optional<ButtonShape> shape;
  std::optional<Clip> clipBehavior;
  bool enableDrag = true;
  std::optional<BoxConstraints> constraints;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultElevation = 1.0;
  static constexpr double kDefaultRadius = 28.0;
  static constexpr double kMaxWidth = 640.0;
};

}  // namespace quillon
