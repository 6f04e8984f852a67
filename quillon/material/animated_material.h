#pragma once

#include <memory>

#include "quillon/theme/material.h"
#include "quillon/transitions/implicitly_animated_view.h"

namespace quillon {

// A sheet of material whose elevation and corner radii move to new values over 200 ms instead
// of jumping; everything else changes at once.
class AnimatedMaterial : public ImplicitlyAnimatedView {
 public:
  explicit AnimatedMaterial(std::shared_ptr<const Material> material, KeyRef key = nullptr)
      : ImplicitlyAnimatedView(std::move(key)), material(std::move(material)) {
    duration = std::chrono::milliseconds(200);
  }
  std::shared_ptr<const Material> material;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
