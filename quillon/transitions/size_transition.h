#pragma once

#include "quillon/rendering/box_constraints.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/animation.h"

namespace quillon {

// Clips and sizes its child to a fraction of its size along one axis; `axisAlignment` (-1 to 1)
// says which part of the child stays visible.
class SizeTransition : public AnimatedView {
 public:
  SizeTransition(AnimationRef<double> sizeFactor, ViewRef child, Axis axis = Axis::vertical, double axisAlignment = 0.0,
                 KeyRef key = nullptr)
      : AnimatedView(sizeFactor, std::move(key)), sizeFactor(std::move(sizeFactor)), child(std::move(child)),
        axis(axis), axisAlignment(axisAlignment) {}
  AnimationRef<double> sizeFactor;
  ViewRef child;
  Axis axis;
  double axisAlignment;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
