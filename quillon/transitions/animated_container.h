#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

// A box with margin, constraints, decoration, padding and alignment around its child that
// animates every one of them to new values. `color` stands for a decoration of that colour when
// no decoration is given. Without a child it fills bounded space and shrinks in unbounded space.
class AnimatedContainer : public ImplicitlyAnimatedView {
 public:
  explicit AnimatedContainer(ViewRef child = nullptr, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<Alignment> alignment;
  std::optional<EdgeInsets> padding;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<BoxDecoration> foregroundDecoration;
  std::optional<double> width, height;
  std::optional<BoxConstraints> constraints;
  std::optional<EdgeInsets> margin;
  std::optional<Matrix4> transform;
  Clip clipBehavior = Clip::none;

  // The decoration drawn behind the child: `decoration`, else one of `color`.
  std::optional<BoxDecoration> effectiveDecoration() const;
  // `constraints` tightened to `width` and `height`.
  std::optional<BoxConstraints> effectiveConstraints() const;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
