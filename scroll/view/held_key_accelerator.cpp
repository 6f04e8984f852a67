/*
 * Counts time on one ticker and turns the stretch between two ticks into a scroll distance for the
 * callback. A press goes from pending to active on the first tick at or after the activation
 * delay, and a release clears both and mutes the ticker.
 */
#include "scroll/view/held_key_accelerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tovik::scroll {

namespace {
constexpr double kHeldKeyMaxFrameSeconds = 0.048;
}

HeldKeyAccelerator::HeldKeyAccelerator(OnScroll onScroll, Settings settings, const TickerFactory& tickers)
    : onScroll_(std::move(onScroll)), settings_(settings) {
  ticker_ = tickers([this](quillon::FrameDuration elapsed) { onTick(elapsed); });
  ticker_->start();
}

HeldKeyAccelerator::~HeldKeyAccelerator() { dispose(); }

void HeldKeyAccelerator::dispose() {
  if (ticker_) ticker_->stop();
}

bool HeldKeyAccelerator::silenced() const { return ticker_->muted(); }

void HeldKeyAccelerator::setSilenced(bool silenced) { ticker_->setMuted(silenced); }

void HeldKeyAccelerator::onTick(quillon::FrameDuration elapsedTime) {
  const double elapsed = std::chrono::duration<double>(elapsedTime).count();
  if (!hasTicked_) {
    hasTicked_ = true;
    lastTick_ = elapsed;
    if (!pending_ && !active_) setSilenced(true);
    return;
  }
  // Caps the time one tick can account for, so a stalled frame causes no leap: at 1500 pixels a
  // second the most is 1500 * 0.048 = 72.
  const double dt = std::min(elapsed - lastTick_, kHeldKeyMaxFrameSeconds);
  lastTick_ = elapsed;
  if (pending_ && !active_) {
    if (elapsed - keyDownAt_ < settings_.activationDelaySeconds) return;
    active_ = true;
    activeSince_ = elapsed;
    pending_ = false;
  }
  if (!active_ || !heldDirection_ || !(dt > 0)) return;
  const double t =
      settings_.rampSeconds > 0 ? std::clamp((elapsed - activeSince_) / settings_.rampSeconds, 0.0, 1.0) : 1.0;
  // With the default settings, 0.3 s into the 0.6 s ramp gives t = 0.5 and 850 pixels a second, or
  // 13.6 pixels for a 16 ms frame.
  const double velocity = settings_.minVelocity + (settings_.maxVelocity - settings_.minVelocity) * t;
  // Runs last because the callback may call onKeyUp, which clears heldDirection_.
  onScroll_(*heldDirection_, velocity * dt);
}

bool HeldKeyAccelerator::onKeyDown(quillon::AxisDirection direction) {
  const long long lastTickMs = std::llround(std::floor(lastTick_ * 1000));
  if (settings_.debounceMs > 0 && !silenced()) {
    auto press = lastPressMs_.find(direction);
    if (press != lastPressMs_.end() && lastTickMs - press->second < settings_.debounceMs) return false;
  }
  if (active_ && heldDirection_ != direction) resetHeld();
  // The active hold already scrolls this way, so the caller must not step again.
  if (active_ && heldDirection_ == direction) return false;
  lastPressMs_[direction] = lastTickMs;
  heldDirection_ = direction;
  pending_ = true;
  keyDownAt_ = lastTick_;
  setSilenced(false);
  return true;
}

void HeldKeyAccelerator::onKeyUp() {
  pending_ = false;
  resetHeld();
  setSilenced(true);
}

void HeldKeyAccelerator::resetHeld() {
  active_ = false;
  pending_ = false;
  heldDirection_.reset();
}

}  // namespace tovik::scroll
