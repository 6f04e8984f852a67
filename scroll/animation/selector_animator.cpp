#include "scroll/animation/selector_animator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tovik::scroll {

namespace {
quillon::Offset selectorLerp(quillon::Offset a, quillon::Offset b, double t) {
  return {a.dx + (b.dx - a.dx) * t, a.dy + (b.dy - a.dy) * t};
}
double selectorDistance(quillon::Offset a, quillon::Offset b) { return std::hypot(b.dx - a.dx, b.dy - a.dy); }
}  // namespace

SelectorAnimator::SelectorAnimator(AnimationConfig config, std::function<void(quillon::Offset)> onOffset,
                                   const TickerFactory& tickers)
    : config(std::move(config)), onOffset_(std::move(onOffset)) {
  ticker_ = tickers([this](quillon::FrameDuration elapsed) { onTick(elapsed); });
}

SelectorAnimator::~SelectorAnimator() = default;

bool SelectorAnimator::isAnimating() const { return ticker_->isActive(); }

void SelectorAnimator::animateTo(quillon::Offset target) {
  const double distance = selectorDistance(current_, target);
  if (distance < 0.5) return jumpTo(target);
  from_ = current_;
  to_ = target;
  spring_.reset();
  if (const auto* curved = std::get_if<CurvedAnimationConfig>(&config)) {
    durationSeconds_ = std::chrono::duration<double>(curved->duration).count();
  } else {
    const auto& s = std::get<SpringAnimationConfig>(config);
    spring_ = std::make_unique<quillon::SpringSimulation>(quillon::SpringDescription{s.mass, s.stiffness, s.damping},
                                                          distance, 0.0, 0.0, s.tolerance);
  }
  if (ticker_->isActive()) ticker_->stop();
  ticker_->start();
}

void SelectorAnimator::jumpTo(quillon::Offset offset) {
  if (ticker_->isActive()) ticker_->stop();
  current_ = from_ = to_ = offset;
  if (onOffset_) onOffset_(offset);
}

void SelectorAnimator::syncOffset(quillon::Offset offset) {
  if (ticker_->isActive()) ticker_->stop();
  current_ = from_ = to_ = offset;
}

void SelectorAnimator::onTick(quillon::FrameDuration elapsed) {
  const double t = std::chrono::duration<double>(elapsed).count();
  quillon::Offset position;
  bool done;
  if (const auto* curved = std::get_if<CurvedAnimationConfig>(&config); curved && !spring_) {
    const double progress = durationSeconds_ > 0 ? std::clamp(t / durationSeconds_, 0.0, 1.0) : 1.0;
    position = selectorLerp(from_, to_, curved->curve->transform(progress));
    done = progress >= 1;
  } else if (spring_) {
    const double total = selectorDistance(from_, to_);
    const double x = spring_->x(t);
    position = total > 0 ? selectorLerp(from_, to_, std::clamp(1 - x / total, 0.0, 1.0)) : to_;
    done = spring_->isDone(t);
  } else {
    position = to_;
    done = true;
  }
  if (done) {
    position = to_;
    ticker_->stop();
  }
  current_ = position;
  if (onOffset_) onOffset_(position);
}

}  // namespace tovik::scroll
