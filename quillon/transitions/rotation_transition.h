#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/animation.h"

namespace quillon {

// Rotates its child clockwise by the animation's value in full turns, about `alignment`.
class RotationTransition : public AnimatedView {
 public:
  RotationTransition(AnimationRef<double> turns, ViewRef child, Alignment alignment = Alignment::center(),
                     KeyRef key = nullptr)
      : AnimatedView(turns, std::move(key)), turns(std::move(turns)), child(std::move(child)), alignment(alignment) {}
  AnimationRef<double> turns;
  ViewRef child;
  Alignment alignment;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
