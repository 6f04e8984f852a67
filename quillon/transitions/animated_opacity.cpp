/*
 * Animates a child's opacity by rebuilding an Opacity view from a single track sampled at the
 * current progress.
 */
#include "quillon/transitions/animated_opacity.h"

#include <algorithm>

#include "quillon/transitions/lerp.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class AnimatedOpacityState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    // An overshooting curve can yield, say, 1.05, which is clamped to 1.0.
    return makeView<Opacity>(std::clamp(opacity_->at(progress()), 0.0, 1.0), view().child);
  }

 protected:
  // The track must exist before build or retargetTracks runs, as both dereference it unchecked.
  void initTracks() override { opacity_.emplace(view().opacity, lerpDouble); }
  bool retargetTracks(double t) override { return opacity_->retarget(view().opacity, t); }

 private:
  const AnimatedOpacity& view() const { return static_cast<const AnimatedOpacity&>(viewBase()); }
  std::optional<TweenTrack<double>> opacity_;
};

}  // namespace

std::unique_ptr<State> AnimatedOpacity::createState() const { return std::make_unique<AnimatedOpacityState>(); }

}  // namespace quillon
