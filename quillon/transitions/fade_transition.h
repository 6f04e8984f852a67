/*
 * Uses the opacity animation as the listenable too, so its changes rebuild this view around the
 * same child.
 */
#pragma once

#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/animation.h"

namespace quillon {

// Paints its child with the animation's opacity.
class FadeTransition : public AnimatedView {
 public:
  // The opacity must not be null, because build reads it unchecked.
  FadeTransition(AnimationRef<double> opacity, ViewRef child, KeyRef key = nullptr)
      : AnimatedView(opacity, std::move(key)), opacity(std::move(opacity)), child(std::move(child)) {}
  AnimationRef<double> opacity;
  ViewRef child;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
