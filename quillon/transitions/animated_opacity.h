/*
 * Declares a view whose child moves to a new opacity over time instead of jumping to it.
 */
#pragma once

#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

class AnimatedOpacity : public ImplicitlyAnimatedView {
 public:
  AnimatedOpacity(double opacity, ViewRef child, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), opacity(opacity), child(std::move(child)) {}
  double opacity;
  ViewRef child;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
