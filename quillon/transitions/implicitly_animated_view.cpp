/*
 * Drives a state's tracks from one controller: ticks call setState, and progress() gives the
 * curved value to read them at. An update with a changed target restarts the controller from 0.
 */
#include "quillon/transitions/implicitly_animated_view.h"

#include <stdexcept>

#include "quillon/views/binding.h"

namespace quillon {

Scheduler& animationScheduler() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding) throw std::logic_error("Animated views need a binding for their frames");
  return binding->scheduler();
}

void ImplicitlyAnimatedState::initState() {
  controller_ = std::make_shared<AnimationController>(animationScheduler(), animatedView().duration);
  // Set before the listener and callback are attached, so the first build sits on its targets
  // without calling onEnd.
  controller_->setValue(1.0);
  curved_ = std::make_shared<CurvedAnimationOf>(std::make_shared<ControllerAnimation>(controller_), animatedView().curve);
  tick_ = controller_->addListener([this] { setState(); });
  controller_->onStatusChanged = [this](AnimationStatus status) {
    if (status == AnimationStatus::completed && animatedView().onEnd) animatedView().onEnd();
  };
  initTracks();
}

void ImplicitlyAnimatedState::didUpdateView(const View& oldView) {
  const auto& old = static_cast<const ImplicitlyAnimatedView&>(oldView);
  controller_->setDuration(animatedView().duration);
  // Read before the curve is replaced, so tracks start from what is on screen: halfway from 1 to
  // 2, a new target of 3 runs from 1.5.
  const double shown = progress();
  if (old.curve != animatedView().curve)
    curved_ = std::make_shared<CurvedAnimationOf>(std::make_shared<ControllerAnimation>(controller_), animatedView().curve);
  if (retargetTracks(shown)) controller_->forward(0.0);
}

void ImplicitlyAnimatedState::dispose() {
  tick_.reset();
  controller_->onStatusChanged = nullptr;
  controller_->stop();
}

double ImplicitlyAnimatedState::progress() const { return curved_->value(); }

}  // namespace quillon
