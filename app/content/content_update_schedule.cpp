#include "app/content/content_update_schedule.h"

namespace tovik::app {

std::optional<base::Duration> UpdateSchedule::untilNext(base::TimePoint now) const {
  if (!interval) return std::nullopt;
  // A last check in the future (the clock went back) counts as due.
  if (!lastCheck || now < *lastCheck) return base::Duration::zero();
  const base::Duration left = *interval - (now - *lastCheck);
  return left < base::Duration::zero() ? base::Duration::zero() : left;
}

bool UpdateSchedule::isDue(base::TimePoint now) const { return untilNext(now) == base::Duration::zero(); }

UpdateSchedule UpdateSchedule::checked(base::TimePoint now) const { return {interval, now}; }

}  // namespace tovik::app
