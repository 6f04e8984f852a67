#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/animation.h"

namespace quillon {

// Scales its child (painting and hit testing) about `alignment` by the animation's value.
class ScaleTransition : public AnimatedView {
 public:
  ScaleTransition(AnimationRef<double> scale, ViewRef child, Alignment alignment = Alignment::center(),
                  KeyRef key = nullptr)
      : AnimatedView(scale, std::move(key)), scale(std::move(scale)), child(std::move(child)), alignment(alignment) {}
  AnimationRef<double> scale;
  ViewRef child;
  Alignment alignment;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
