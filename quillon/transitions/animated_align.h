/*
 * Declares the configuration for an Align that moves to new values over time.
 */
#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

class AnimatedAlign : public ImplicitlyAnimatedView {
 public:
  AnimatedAlign(Alignment alignment, ViewRef child, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), alignment(alignment), child(std::move(child)) {}
  Alignment alignment;
  ViewRef child;
  // The constructor takes neither factor, so both stay empty unless assigned afterwards.
  std::optional<double> widthFactor, heightFactor;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
