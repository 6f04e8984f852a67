/*
 * Describes a target scale; a rebuild with a different one starts the movement, timed by the
 * duration and curve of the base view.
 */
#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

// Animates the scale of its child about `alignment`.
class AnimatedScale : public ImplicitlyAnimatedView {
 public:
  AnimatedScale(double scale, ViewRef child, Alignment alignment = Alignment::center(), KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), scale(scale), child(std::move(child)), alignment(alignment) {}
  double scale;
  ViewRef child;
  // Not tweened: a new alignment applies at the next build.
  Alignment alignment;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
