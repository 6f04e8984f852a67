#pragma once

#include <memory>
#include <optional>

#include "quillon/animation/animation_controller.h"
#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/ink_feature.h"

namespace quillon {

enum class InkContainment { unbounded, contained };

// A circle of ink spreading from where the pointer went down. Unconfirmed it grows slowly; once
// confirmed (the tap counted) it spreads to full size and fades; cancelled it just fades.
class InkSplash : public InkFeature {
 public:
  InkSplash(RenderInkFeatures& controller, RenderBox& referenceBox, Offset position, Color color,
            InkContainment containment = InkContainment::contained, std::optional<double> radius = {},
            std::optional<BorderRadius> borderRadius = {});
  ~InkSplash() override;
  void confirm();
  void cancel();
  double radius() const;
  int alpha() const;
  void paintFeature(Canvas& canvas, const Matrix4& transform) override;
  Rect paintBounds() const override;

  static constexpr FrameDuration kUnconfirmedDuration = std::chrono::seconds(1);
  static constexpr FrameDuration kFadeDuration = std::chrono::milliseconds(200);
  // Logical pixels per millisecond once confirmed.
  static constexpr double kConfirmedVelocity = 1.0;

 private:
  Offset position_;
  Color color_;
  InkContainment containment_;
  std::optional<BorderRadius> borderRadius_;
  double targetRadius_;
  AnimationController radiusController_;
  AnimationController alphaController_;
  ListenerHandle radiusTick_, alphaTick_;
};

}  // namespace quillon
