/*
 * Declares a view that moves the space around its child to new insets over time.
 */
#pragma once

#include "quillon/foundation/edge_insets.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

class AnimatedPadding : public ImplicitlyAnimatedView {
 public:
  AnimatedPadding(EdgeInsets padding, ViewRef child, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), padding(padding), child(std::move(child)) {}
  EdgeInsets padding;
  ViewRef child;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
