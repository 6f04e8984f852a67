/*
 * Cross-fades two children with one controller running between 0 and 1, from which both opacities
 * are derived. A change of crossFadeState drives the controller forward or back, while build swaps
 * which child is on top at once. The top child alone gives the stack its size, so AnimatedSize
 * meets the new size straight away and animates towards it.
 */
#include "quillon/transitions/animated_cross_fade.h"

#include "quillon/transitions/animated_size.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace {

class AnimatedCrossFadeState : public StateOf<AnimatedCrossFade> {
 public:
  void initState() override {
    // 0 shows the first child, 1 the second.
    controller_ = std::make_shared<AnimationController>(animationScheduler(), view().duration);
    // Jumps to the end so that a view first shown with its second child does not fade in.
    if (view().crossFadeState == CrossFadeState::showSecond) controller_->setValue(1.0);
    auto parent = std::make_shared<ControllerAnimation>(controller_);
    const CurveRef first = view().firstCurve;
    // The first child fades out along its curve run backwards, so each curve shapes its own fade.
    firstOpacity_ = mapAnimation<double>(parent, [first](double t) {
      // At a controller value of 0.25 the first curve is read at 0.75, which for a linear curve is
      // also the opacity. The ends bypass the curve, so the child is exactly opaque or fully
      // transparent there.
      const double u = 1.0 - t;
      return u <= 0.0 ? 0.0 : u >= 1.0 ? 1.0 : first->transform(u);
    });
    secondOpacity_ = std::make_shared<CurvedAnimationOf>(parent, view().secondCurve);
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const AnimatedCrossFade&>(oldView);
    // Set before a run starts below, so that changing duration and child together uses the new
    // duration.
    controller_->setDuration(view().duration);
    // A rebuild that keeps the same child in front must not restart the fade.
    if (old.crossFadeState == view().crossFadeState) return;
    if (view().crossFadeState == CrossFadeState::showSecond)
      controller_->forward();
    else
      controller_->reverse();
  }

  void dispose() override { controller_->stop(); }

  ViewRef build(BuildContext&) override {
    const bool secondOnTop = view().crossFadeState == CrossFadeState::showSecond;
    ViewRef first = std::make_shared<IgnorePointer>(std::make_shared<FadeTransition>(firstOpacity_, view().firstChild),
                                                    secondOnTop);
    ViewRef second = std::make_shared<IgnorePointer>(
        std::make_shared<FadeTransition>(secondOpacity_, view().secondChild), !secondOnTop);
    // The child being left lies below, fills the top one's size and takes no taps.
    ViewRef bottom = secondOnTop ? first : second;
    ViewRef top = secondOnTop ? second : first;
    StackParentData fill;
    // With bottom unset, the child takes the stack's width but keeps its own height.
    fill.left = fill.top = fill.right = 0.0;
    auto stack = std::make_shared<Stack>(ViewList{std::make_shared<Positioned>(fill, bottom, bottomKey(secondOnTop)),
                                                  std::make_shared<Builder>([top](BuildContext&) { return top; },
                                                                            topKey(secondOnTop))},
                                         AlignmentDirectional{view().alignment.x, view().alignment.y}, StackFit::loose,
                                         Clip::none);
    // Shares the fade's duration, and the ClipRect outside cuts whatever exceeds the box while its
    // size is still moving.
    auto size = std::make_shared<AnimatedSize>(stack);
    size->duration = view().duration;
    size->curve = view().sizeCurve;
    size->alignment = view().alignment;
    return std::make_shared<ClipRect>(size);
  }

 private:
  KeyRef bottomKey(bool secondOnTop) const { return secondOnTop ? firstSlot_ : secondSlot_; }
  KeyRef topKey(bool secondOnTop) const { return secondOnTop ? secondSlot_ : firstSlot_; }

  std::shared_ptr<AnimationController> controller_;
  AnimationRef<double> firstOpacity_, secondOpacity_;
  // Each key belongs to a child rather than to a place in the stack, and is created once per state
  // so that it stays equal between builds.
  KeyRef firstSlot_ = std::make_shared<UniqueKey>(), secondSlot_ = std::make_shared<UniqueKey>();
};

}  // namespace

std::unique_ptr<State> AnimatedCrossFade::createState() const { return std::make_unique<AnimatedCrossFadeState>(); }

}  // namespace quillon
