#pragma once

#include <memory>

#include "quillon/animation/animation_controller.h"
#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/transitions/animation.h"

namespace quillon {

// Takes its child's size over time: when the child's size changes, this box grows or shrinks to
// it along a curve, the child aligned within, clipped while it does not fit.
class RenderAnimatedSize : public RenderProxyBox {
 public:
  RenderAnimatedSize(Scheduler& scheduler, FrameDuration duration, CurveRef curve, Alignment alignment, Clip clip);
  ~RenderAnimatedSize() override;
  void setDuration(FrameDuration duration) { controller_.setDuration(duration); }
  void setCurve(CurveRef curve) { curve_ = std::move(curve); }
  void setAlignment(Alignment alignment);
  void setClip(Clip clip);
  bool isAnimating() const { return controller_.isAnimating(); }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void detach() override;
  std::string debugName() const override { return "RenderAnimatedSize"; }

 protected:
  void performLayout() override;

 private:
  Size animatedSize() const;
  AnimationController controller_;
  ListenerHandle tick_;
  CurveRef curve_;
  Alignment alignment_;
  Clip clip_;
  Size from_, to_;
  bool started_ = false;
  bool overflows_ = false;
};

}  // namespace quillon
