/*
 * Computes the wait until the next check from an immutable value; checked returns a new schedule,
 * which the caller must keep.
 */
#include "app/update/update_schedule.h"

namespace tovik::app::update {

UpdateSchedule UpdateSchedule::checked(Clock::time_point at) const { return UpdateSchedule(at); }

UpdateSchedule::Clock::duration UpdateSchedule::untilNext(Clock::time_point now) const {
  if (!lastCheck_) return Clock::duration::zero();
  const Clock::duration since = now - *lastCheck_;
  if (since < Clock::duration::zero()) return Clock::duration::zero();
  // Checked at 08:00, at 17:00 three hours are left; from 20:00 on, zero.
  const Clock::duration left = std::chrono::duration_cast<Clock::duration>(kInterval) - since;
  return left < Clock::duration::zero() ? Clock::duration::zero() : left;
}

}  // namespace tovik::app::update
