/*
 * Converts between epoch milliseconds and local calendar fields through the C library's time zone
 * rules, and between civil dates and day counts by integer arithmetic alone. The day count
 * functions take no account of the time zone.
 */
#include "quillon/cupertino/local_date_time.h"

#include <chrono>
#include <ctime>

namespace quillon {

// A month outside 1 to 12 gives 31. Century years are leap only when divisible by 400: February
// has 28 days in 1900 and 29 in 2000.
int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 thus falls in year
  // 1969, era 4, year 369 of the era, day 306, and comes out as 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
  days += 719468;
  // The adjustment makes the division round down for negative counts too, which keeps `doe` within
  // 0 to 146096.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2);
}

LocalDateTime LocalDateTime::fromMillisecondsSinceEpoch(std::int64_t ms) {
  std::int64_t seconds = ms / 1000;
  std::int64_t rest = ms % 1000;
  // Division truncates towards zero, so -1 ms first gives second 0 and rest -1; this turns it into
  // second -1 and 999 ms.
  if (rest < 0) {
    rest += 1000;
    seconds -= 1;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDateTime out;
  out.year = static_cast<std::int64_t>(local.tm_year) + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.millisecond = static_cast<int>(rest);
  return out;
}

LocalDateTime LocalDateTime::now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return fromMillisecondsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::int64_t LocalDateTime::millisecondsSinceEpoch() const {
  std::tm local{};
  local.tm_year = static_cast<int>(year - 1900);
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets `mktime` work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  return static_cast<std::int64_t>(t) * 1000 + millisecond;
}

}  // namespace quillon
