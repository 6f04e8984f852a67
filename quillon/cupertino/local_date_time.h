#pragma once

#include <cstdint>

namespace quillon {

// A date and time on the local clock, as the date picker shows and reports it. Years are
// proleptic Gregorian and may be zero or negative.
struct LocalDateTime {
  std::int64_t year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // The local date and time `ms` milliseconds after 1970-01-01 00:00 UTC.
  static LocalDateTime fromMillisecondsSinceEpoch(std::int64_t ms);
  static LocalDateTime now();
  // Back to milliseconds since the epoch, read on the local clock.
  std::int64_t millisecondsSinceEpoch() const;
  bool operator==(const LocalDateTime&) const = default;
};

int daysInMonth(std::int64_t year, int month);
// Days from 1970-01-01 to the civil date, and back.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);

}  // namespace quillon
