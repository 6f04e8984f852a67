#include "render/builders/widgets/logic/tovik_animated_state.h"

#include <algorithm>
#include <chrono>

#include "quillon/views/binding.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/pipeline/canvas/tovik_value_lerp.h"

namespace tovik::render {
namespace {

quillon::FrameDuration durationOf(std::int64_t ms) { return std::chrono::milliseconds(std::max<std::int64_t>(ms, 0)); }

quillon::Scheduler& scheduler() { return quillon::WidgetsQuillonBinding::instance()->scheduler(); }

}  // namespace

void TovikAnimatedState::initState() {
  const TovikAnimatedWidget& v = view();
  curve_ = curveByName(v.curveName);
  controller_ = std::make_unique<quillon::AnimationController>(scheduler(), durationOf(v.durationMs));
  controllerTicks_ = controller_->addListener([this] { writeOutput(); });
  if (v.loop) {
    driver_.emplace(v.from, v.to, curve_);
    seedPhase();
    writeOutput(false);
    startLoop();
  } else if (v.ofGiven) {
    start_ = {};
    target_ = lastOutput_ = v.ofValue;
    writeOutput(false);
  } else {
    driver_.emplace(v.from, v.to, curve_);
    subscribeController(v.controllerVariable);
    writeOutput(false);
    applyController(v.controllerValue);
  }
}

void TovikAnimatedState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const TovikAnimatedWidget&>(oldView);
  const TovikAnimatedWidget& v = view();
  if (old.durationMs != v.durationMs) {
    controller_->setDuration(durationOf(v.durationMs));
    if (v.loop && !v.paused) repeat();
  }
  if (v.loop) {
    updateLoop(old);
    return;
  }
  if (old.curveName != v.curveName) curve_ = curveByName(v.curveName);
  if (v.ofGiven) {
    updateOf(old);
    return;
  }
  updateController(old);
}

void TovikAnimatedState::updateLoop(const TovikAnimatedWidget& old) {
  const TovikAnimatedWidget& v = view();
  if (old.paused == v.paused) return;
  if (v.paused) {
    delayTimer_.cancel();
    controller_->stop();
  } else {
    repeat();
  }
}

void TovikAnimatedState::updateOf(const TovikAnimatedWidget& old) {
  const TovikAnimatedWidget& v = view();
  if (deepEqualValue(old.ofValue, v.ofValue)) return;
  start_ = lastOutput_.isNone() ? target_ : lastOutput_;
  target_ = v.ofValue;
  controller_->forward(0.0);
}

void TovikAnimatedState::updateController(const TovikAnimatedWidget& old) {
  const TovikAnimatedWidget& v = view();
  if (old.from != v.from || old.to != v.to || old.curveName != v.curveName || !driver_) {
    driver_.emplace(v.from, v.to, curve_);
  }
  if (old.controllerVariable == v.controllerVariable) return;
  unsubscribeController(old.controllerVariable);
  subscribeController(v.controllerVariable);
  applyController(v.controllerValue);
}

void TovikAnimatedState::dispose() {
  alive_.end();
  delayTimer_.cancel();
  unsubscribeController(view().controllerVariable);
  controllerTicks_.reset();
  controller_.reset();
}

quillon::ViewRef TovikAnimatedState::build(quillon::BuildContext&) {
  return view().child ? view().child : tovikEmptyBox();
}

void TovikAnimatedState::seedPhase() {
  const TovikAnimatedWidget& v = view();
  if (v.delayMs >= 0 || v.durationMs <= 0) return;
  const std::int64_t phase = (-v.delayMs) % v.durationMs;
  controller_->setValue(static_cast<double>(phase) / static_cast<double>(v.durationMs));
}

void TovikAnimatedState::startLoop() {
  const TovikAnimatedWidget& v = view();
  if (v.paused || TovikMotion::disabled()) return;
  if (v.delayMs < 1) {
    repeat();
    return;
  }
  delayTimer_ = base::Timer(std::chrono::milliseconds(v.delayMs), [this, alive = alive_.token()] {
    if (alive.ended() || view().paused) return;
    repeat();
  });
}

void TovikAnimatedState::repeat() {
  if (view().durationMs <= 0) return;  // a zero-length run would repeat within one frame forever
  controller_->repeat();
}

language::TovikValue TovikAnimatedState::currentValue() {
  const TovikAnimatedWidget& v = view();
  if (v.ofGiven && !v.loop) {
    lastOutput_ = lerpDynamic(start_, target_, curve_->transform(std::clamp(controller_->value(), 0.0, 1.0)));
    return lastOutput_;
  }
  if (!driver_) driver_.emplace(v.from, v.to, curve_);
  return language::TovikValue(driver_->outputFor(controller_->value()));
}

void TovikAnimatedState::writeOutput(bool notify) {
  const language::TovikSubscribeVariablePtr& variable = view().valueVariable;
  if (!variable) return;
  const quillon::SchedulerPhase phase = scheduler().schedulerPhase();
  const bool inFrame =
      phase == quillon::SchedulerPhase::persistentCallbacks || phase == quillon::SchedulerPhase::midFrameMicrotasks;
  if (notify && !inFrame) {
    variable->setValue(currentValue());
    return;
  }
  variable->setValueWithoutNotify(currentValue());
  if (!notify) return;
  // Listeners rebuild views, which must not happen while the frame is being built.
  scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
    if (alive.ended() || !view().valueVariable) return;
    view().valueVariable->setValueWithoutNotify(currentValue());
    view().valueVariable->notifyListeners();
  });
}

void TovikAnimatedState::onController() {
  if (!mounted() || !view().controllerVariable) return;
  applyController(view().controllerVariable->value());
}

void TovikAnimatedState::applyController(const language::TovikValue& command) {
  if (driver_ && controller_) driver_->apply(*controller_, command);
}

void TovikAnimatedState::subscribeController(const language::TovikSubscribeVariablePtr& variable) {
  if (variable) variable->addListener(controllerListener_);
}

void TovikAnimatedState::unsubscribeController(const language::TovikSubscribeVariablePtr& variable) {
  if (variable) variable->removeListener(controllerListener_);
}

}  // namespace tovik::render
