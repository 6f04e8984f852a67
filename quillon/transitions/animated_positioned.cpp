/*
 * Animates a child's place in a stack through six independent optional tracks, one per edge or
 * dimension. Each build samples them all at the same progress and passes the results to a
 * Positioned.
 */
#include "quillon/transitions/animated_positioned.h"

#include <array>

#include "quillon/transitions/lerp.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

class AnimatedPositionedState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    const double t = progress();
    StackParentData p;
    // The indices follow the order of targets in retargetTracks; changing one list without the
    // other would send, say, a width into bottom.
    p.left = valueAt(tracks_[0], t);
    p.top = valueAt(tracks_[1], t);
    p.right = valueAt(tracks_[2], t);
    p.bottom = valueAt(tracks_[3], t);
    p.width = valueAt(tracks_[4], t);
    p.height = valueAt(tracks_[5], t);
    return makeView<Positioned>(p, view().child);
  }

 protected:
  void initTracks() override { retargetTracks(1.0); }
  bool retargetTracks(double t) override {
    const auto& v = view();
    const std::array<std::optional<double>, 6> targets = {v.left, v.top, v.right, v.bottom, v.width, v.height};
    bool changed = false;
    // retargetOptional still runs after an earlier track has reported a change, so all six are
    // brought up to date.
    for (size_t i = 0; i < targets.size(); ++i) changed |= retargetOptional(tracks_[i], targets[i], t, lerpDouble);
    return changed;
  }

 private:
  const AnimatedPositioned& view() const { return static_cast<const AnimatedPositioned&>(viewBase()); }
  std::array<std::optional<TweenTrack<double>>, 6> tracks_;
};

}  // namespace

std::unique_ptr<State> AnimatedPositioned::createState() const { return std::make_unique<AnimatedPositionedState>(); }

}  // namespace quillon
