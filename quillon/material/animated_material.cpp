/*
 * Animates a Material's elevation and corner radii by keeping a track for both and building a
 * changed copy of the target at the current progress.
 */
#include "quillon/material/animated_material.h"

#include "quillon/transitions/lerp.h"

namespace quillon {
namespace {

class AnimatedMaterialState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    // The view's material is const and shared, so the frame's values go into a copy. The pointer
    // must not be null.
    auto shown = std::make_shared<Material>(*view().material);
    const double t = progress();
    shown->elevation = elevation_->at(t);
    shown->borderRadius = valueAt(radius_, t);
    return shown;
  }

 protected:
  void initTracks() override {
    // build() and retargetTracks() dereference this track, so initTracks() has to run before them.
    elevation_.emplace(view().material->elevation, lerpDouble);
    retargetOptional(radius_, view().material->borderRadius, 0.0, lerpBorderRadius);
  }
  bool retargetTracks(double t) override {
    // Both calls finish before the results are combined; written directly inside the ||, a changed
    // elevation would skip the radius.
    const bool elevation = elevation_->retarget(view().material->elevation, t);
    const bool radius = retargetOptional(radius_, view().material->borderRadius, t, lerpBorderRadius);
    return elevation || radius;
  }

 private:
  const AnimatedMaterial& view() const { return static_cast<const AnimatedMaterial&>(viewBase()); }
  std::optional<TweenTrack<double>> elevation_;
  std::optional<TweenTrack<BorderRadius>> radius_;
};

}  // namespace

std::unique_ptr<State> AnimatedMaterial::createState() const {
  return std::make_unique<AnimatedMaterialState>();
}

}  // namespace quillon
