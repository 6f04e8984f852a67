#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/layout/decoration.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A box of margin, constraints, decoration, padding and alignment around its child. `color`
// paints only when no decoration is given; width and height tighten the constraints. Without a
// child it fills bounded space and shrinks where the space is unbounded.
class Container : public StatelessView {
 public:
  explicit Container(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<Alignment> alignment;
  std::optional<EdgeInsets> padding;
  std::optional<Color> color;
  DecorationRef decoration;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxConstraints> constraints;
  std::optional<EdgeInsets> margin;
  // Clips to the decoration's shape; without a decoration there is nothing to clip to.
  Clip clipBehavior = Clip::none;

  // `constraints` tightened to `width` and `height`.
  std::optional<BoxConstraints> effectiveConstraints() const;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
