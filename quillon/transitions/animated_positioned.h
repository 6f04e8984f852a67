#pragma once

#include <optional>

#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

// Animates the edges and size of its child in the enclosing Stack. An edge given only after a
// change jumps there; edges present before and after move.
class AnimatedPositioned : public ImplicitlyAnimatedView {
 public:
  explicit AnimatedPositioned(ViewRef child, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::optional<double> left, top, right, bottom, width, height;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
