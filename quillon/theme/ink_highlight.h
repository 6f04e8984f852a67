#pragma once

#include <optional>

#include "quillon/animation/animation_controller.h"
#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/ink_feature.h"

namespace quillon {

// A wash of colour over the whole reference box (pressed, hovered or focused) that fades in
// when activated and out when deactivated.
class InkHighlight : public InkFeature {
 public:
  InkHighlight(RenderInkFeatures& controller, RenderBox& referenceBox, Color color, BoxShape shape = BoxShape::rectangle,
               std::optional<BorderRadius> borderRadius = {}, FrameDuration fadeDuration = std::chrono::milliseconds(200));
  ~InkHighlight() override;
  void activate();
  void deactivate();
  bool active() const { return active_; }
  int alpha() const;
  void paintFeature(Canvas& canvas, const Matrix4& transform) override;

 private:
  Color color_;
  BoxShape shape_;
  std::optional<BorderRadius> borderRadius_;
  AnimationController alphaController_;
  ListenerHandle tick_;
  bool active_ = true;
};

}  // namespace quillon
