#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "quillon/rendering/sliver.h"
#include "scroll/animation/ticker_factory.h"

namespace tovik::scroll {

// Turns a held key into a stream of scroll distances whose rate ramps up while the key stays
// down. Its ticker keeps time while silenced, so delays and debouncing read its own frames.
class HeldKeyAccelerator {
 public:
  using OnScroll = std::function<void(quillon::AxisDirection direction, double pixels)>;
  struct Settings {
    double activationDelaySeconds = 0.08;
    int debounceMs = 0;
    double minVelocity = 200.0;
    double maxVelocity = 1500.0;
    double rampSeconds = 0.6;
  };

  HeldKeyAccelerator(OnScroll onScroll, Settings settings, const TickerFactory& tickers);
  ~HeldKeyAccelerator();
  HeldKeyAccelerator(const HeldKeyAccelerator&) = delete;
  HeldKeyAccelerator& operator=(const HeldKeyAccelerator&) = delete;

  bool onKeyDown(quillon::AxisDirection direction);
  void onKeyUp();
  void dispose();

  bool active() const { return active_; }
  bool pending() const { return pending_; }
  bool silenced() const;

 private:
  void onTick(quillon::FrameDuration elapsed);
  void resetHeld();
  void setSilenced(bool silenced);

  OnScroll onScroll_;
  Settings settings_;
  std::unique_ptr<quillon::Ticker> ticker_;
  bool hasTicked_ = false;
  std::optional<quillon::AxisDirection> heldDirection_;
  bool active_ = false;
  bool pending_ = false;
  double keyDownAt_ = 0;
  double activeSince_ = 0;
  double lastTick_ = 0;
  std::map<quillon::AxisDirection, long long> lastPressMs_;
};

}  // namespace tovik::scroll
