#pragma once

#include <chrono>
#include <optional>

namespace tovik::app::update {

// When the studio looks for a new build of itself: every 12 hours, at once the first time.
class UpdateSchedule {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::chrono::hours kInterval{12};

  UpdateSchedule() = default;

  UpdateSchedule checked(Clock::time_point at) const;
  // Zero when due; a clock set back before the last check makes it due at once.
  Clock::duration untilNext(Clock::time_point now) const;
  bool isDue(Clock::time_point now) const { return untilNext(now) == Clock::duration::zero(); }
  std::optional<Clock::time_point> lastCheck() const { return lastCheck_; }

 private:
  explicit UpdateSchedule(Clock::time_point last) : lastCheck_(last) {}
  std::optional<Clock::time_point> lastCheck_;
};

}  // namespace tovik::app::update
