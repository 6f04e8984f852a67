/*
 * Animates a child's alignment and optional size factors by rebuilding an Align from tracks read
 * at the current progress. The base state supplies the progress and the view; the tracks hold the
 * values being moved between.
 */
#include "quillon/transitions/animated_align.h"

#include "quillon/transitions/lerp.h"
#include "quillon/views/layout_views.h"

namespace quillon {
namespace {

class AnimatedAlignState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    const double t = progress();
    return makeView<Align>(alignment_->at(t), view().child, valueAt(widthFactor_, t), valueAt(heightFactor_, t));
  }

 protected:
  void initTracks() override {
    // Must come first: retargetTracks dereferences alignment_, while the factor tracks may still
    // be empty.
    alignment_.emplace(view().alignment, lerpAlignment);
    retargetTracks(1.0);
  }
  bool retargetTracks(double t) override {
    bool changed = alignment_->retarget(view().alignment, t);
    // The |= form evaluates its right side even when changed is already true, so no track is
    // skipped.
    changed |= retargetOptional(widthFactor_, view().widthFactor, t, lerpDouble);
    changed |= retargetOptional(heightFactor_, view().heightFactor, t, lerpDouble);
    return changed;
  }

 private:
  const AnimatedAlign& view() const { return static_cast<const AnimatedAlign&>(viewBase()); }
  std::optional<TweenTrack<Alignment>> alignment_;
  std::optional<TweenTrack<double>> widthFactor_, heightFactor_;
};

}  // namespace

std::unique_ptr<State> AnimatedAlign::createState() const { return std::make_unique<AnimatedAlignState>(); }

}  // namespace quillon
