/*
 * Keeps one track for the scale and reads it at each build with the base's progress, scaling x and
 * y alike. The base restarts its controller when retargetTracks returns true.
 */
#include "quillon/transitions/animated_scale.h"

#include "quillon/transitions/lerp.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class AnimatedScaleState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    const double s = scale_->at(progress());
    return makeView<Transform>(Matrix4::scaling(s, s), view().child, view().alignment);
  }

 protected:
  void initTracks() override { scale_.emplace(view().scale, lerpDouble); }
  // Alignment is not compared, so changing it alone starts no animation.
  bool retargetTracks(double t) override { return scale_->retarget(view().scale, t); }

 private:
  const AnimatedScale& view() const { return static_cast<const AnimatedScale&>(viewBase()); }
  std::optional<TweenTrack<double>> scale_;
};

}  // namespace

std::unique_ptr<State> AnimatedScale::createState() const { return std::make_unique<AnimatedScaleState>(); }

}  // namespace quillon
