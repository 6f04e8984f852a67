#pragma once

#include <functional>
#include <memory>

#include "quillon/animation/simulation.h"
#include "quillon/foundation/geometry.h"
#include "scroll/animation/ticker_factory.h"
#include "scroll/config/scroll_config.h"

namespace tovik::scroll {

// Moves the selector layer towards the focused item; a spring runs over the distance, so a
// diagonal move goes in a straight line.
class SelectorAnimator {
 public:
  SelectorAnimator(AnimationConfig config, std::function<void(quillon::Offset)> onOffset, const TickerFactory& tickers);
  ~SelectorAnimator();
  SelectorAnimator(const SelectorAnimator&) = delete;
  SelectorAnimator& operator=(const SelectorAnimator&) = delete;

  AnimationConfig config;

  quillon::Offset current() const { return current_; }
  quillon::Offset target() const { return to_; }
  bool isAnimating() const;
  void animateTo(quillon::Offset target);
  void jumpTo(quillon::Offset offset);
  void syncOffset(quillon::Offset offset);

 private:
  void onTick(quillon::FrameDuration elapsed);

  std::function<void(quillon::Offset)> onOffset_;
  std::unique_ptr<quillon::Ticker> ticker_;
  quillon::Offset current_;
  quillon::Offset from_;
  quillon::Offset to_;
  double durationSeconds_ = 0;
  std::unique_ptr<quillon::SpringSimulation> spring_;
};

}  // namespace tovik::scroll
