#pragma once

#include <optional>

#include "base/loop/clock.h"

namespace tovik::app {

// When the next poll check is due: an interval (none: never) after the last check (none: now).
struct UpdateSchedule {
  std::optional<base::Duration> interval;
  std::optional<base::TimePoint> lastCheck;

  std::optional<base::Duration> untilNext(base::TimePoint now) const;
  bool isDue(base::TimePoint now) const;
  UpdateSchedule checked(base::TimePoint now) const;
  bool operator==(const UpdateSchedule&) const = default;
};

}  // namespace tovik::app
