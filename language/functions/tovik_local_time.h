#pragma once

// Calendar fields in the machine's local time zone, and the clock of `now` and `today`.
// Tests replace the zone and the clock through the setters.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovik::language {

class TovikTimeZone {
 public:
  virtual ~TovikTimeZone() = default;
  // Offset of local time from UTC, in ms, at a UTC instant.
  virtual std::int64_t offsetAtUtc(std::int64_t utcMs) const = 0;
  // Offset at a local wall-clock time (given as ms since the epoch read as if it were UTC).
  // A skipped wall time takes the offset in force before the change.
  virtual std::int64_t offsetAtLocal(std::int64_t localMs) const = 0;
};

// A zone from the IANA database ("Europe/Berlin", "UTC"), or null when unknown.
std::shared_ptr<const TovikTimeZone> makeTovikTimeZone(const std::string& id);

// The zone calendar fields are taken in; the machine's zone unless one was set.
const TovikTimeZone& tovikLocalTimeZone();
// Replaces the zone (null puts the machine's zone back).
void setTovikLocalTimeZone(std::shared_ptr<const TovikTimeZone> zone);

// The clock source of `now` and `today` (ms since the epoch); the system clock unless set.
std::int64_t tovikDateClockNow();
void setTovikDateClock(std::function<std::int64_t()> clock);

struct TovikLocalFields {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;  // 1 = Monday … 7 = Sunday
};

inline constexpr std::int64_t kTovikMaxTimestamp = 8'640'000'000'000'000;

TovikLocalFields tovikLocalFields(std::int64_t utcMs);
// The instant of local fields; fields beyond their range carry over (month 13, day 32, hour 24).
std::int64_t tovikFromLocalFields(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                                  std::int64_t minute, std::int64_t second, std::int64_t millisecond);
// Days since 1970-01-01 of a proleptic Gregorian date (month may be out of 1..12).
std::int64_t tovikDaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);

}  // namespace tovik::language
