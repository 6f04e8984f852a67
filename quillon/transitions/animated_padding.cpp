/*
 * Animates the insets around a child: one track interpolates all four sides together, and each
 * build wraps the child in a Padding with the current value.
 */
#include "quillon/transitions/animated_padding.h"

#include <algorithm>

#include "quillon/transitions/lerp.h"
#include "quillon/views/layout_views.h"

namespace quillon {
namespace {

class AnimatedPaddingState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    // Curves that overshoot must not make the padding negative.
    EdgeInsets p = padding_->at(progress());
    // Each side is floored alone: a left inset sampled at -2 becomes 0 while a top of 6 stays 6.
    p = {std::max(p.left, 0.0), std::max(p.top, 0.0), std::max(p.right, 0.0), std::max(p.bottom, 0.0)};
    return makeView<Padding>(p, view().child);
  }

 protected:
  // Fills the track that build and retargetTracks dereference without a check, so it must run
  // before both.
  void initTracks() override { padding_.emplace(view().padding, lerpEdgeInsets); }
  bool retargetTracks(double t) override { return padding_->retarget(view().padding, t); }

 private:
  const AnimatedPadding& view() const { return static_cast<const AnimatedPadding&>(viewBase()); }
  std::optional<TweenTrack<EdgeInsets>> padding_;
};

}  // namespace

std::unique_ptr<State> AnimatedPadding::createState() const { return std::make_unique<AnimatedPaddingState>(); }

}  // namespace quillon
