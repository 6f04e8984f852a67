#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/animation/simulation.h"
#include "scroll/animation/scroll_state_holder.h"
#include "scroll/animation/ticker_factory.h"
#include "scroll/config/scroll_config.h"

namespace tovik::scroll {

// Moves the scroll offset: curves, springs, flings, the spring back into bounds after an
// overscroll, retargeting and correcting a running motion, and setting it without motion.
class ScrollAnimator {
 public:
  ScrollAnimator(AnimationConfig config, std::function<void()> tickCallback, ScrollStateHolder& stateHolder,
                 const TickerFactory& tickers, double flingFriction = 0.135);
  ~ScrollAnimator();
  ScrollAnimator(const ScrollAnimator&) = delete;
  ScrollAnimator& operator=(const ScrollAnimator&) = delete;

  AnimationConfig config;

  bool isAnimating() const;
  double currentOffset() const { return currentOffset_; }
  double targetOffset() const { return targetOffset_; }
  double velocity() const { return velocity_; }
  bool unclamped() const { return unclamped_; }

  void animateTo(double target, std::optional<AnimationConfig> configOverride = std::nullopt);
  void jumpTo(double offset);
  void retarget(double target);
  void correct(double shift);
  void fling(double velocity);
  void snapBackToBounds();
  void syncOffset(double offset);
  void syncOffsetUnclamped(double offset);

 private:
  const AnimationConfig& effectiveConfig() const { return configOverride_ ? *configOverride_ : config; }
  double clamped(double value) const;
  std::unique_ptr<quillon::SpringSimulation> buildSpring(double start, double end, double velocity) const;
  std::unique_ptr<quillon::FrictionSimulation> buildFriction(double start, double velocity) const;
  void onTickInternal(quillon::FrameDuration elapsed);
  void restartTicker();
  void stopTicker();
  void publishOffset() { stateHolder_.offset = currentOffset_; }
  void setAt(double offset);

  ScrollStateHolder& stateHolder_;
  std::optional<AnimationConfig> configOverride_;
  std::function<void()> tickCallback_;
  std::unique_ptr<quillon::Ticker> ticker_;
  double flingFriction_;
  double currentOffset_ = 0;
  double startOffset_ = 0;
  double targetOffset_ = 0;
  double velocity_ = 0;
  double durationSeconds_ = 0;
  std::unique_ptr<quillon::SpringSimulation> spring_;
  std::unique_ptr<quillon::FrictionSimulation> friction_;
  bool unclamped_ = false;
  quillon::FrameDuration startElapsed_{0};
  quillon::FrameDuration lastElapsed_{0};
};

}  // namespace tovik::scroll
