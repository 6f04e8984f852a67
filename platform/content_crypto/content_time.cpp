/*
 * Converts between ISO-8601 text and microsecond UTC times. Parsing takes calendar fields from
 * fixed positions, moves a cursor past the optional time and fraction, and lets whatever follows
 * the cursor choose the zone. Formatting gives one fixed form per instant, which matters because
 * signed payloads are rebuilt from parsed times and equal instants must give equal text.
 */
#include "platform/content_crypto/content_time.h"

#include <fmt/format.h>

#include <ctime>

namespace tovik::platform {
namespace {

// Reads `count` digits at `at`; none when they are not all digits.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<ContentTime> parseContentTime(std::string_view text) {
  const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  // The separators are read last: once the day has been found the text has at least ten
  // characters, so text[4] and text[7] exist.
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::tm fields{};
  fields.tm_year = *year - 1900;
  fields.tm_mon = *month - 1;
  fields.tm_mday = *day;
  std::size_t at = 10;
  std::int64_t micros = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
    const auto hour = digits(text, at + 1, 2), minute = digits(text, at + 4, 2);
    if (!hour || !minute || text[at + 3] != ':') return std::nullopt;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    at += 6;
    if (at < text.size() && text[at] == ':') {
      const auto second = digits(text, at + 1, 2);
      if (!second) return std::nullopt;
      fields.tm_sec = *second;
      at += 3;
      if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        // The first fraction digit counts 100000 microseconds, so ".25" gives 200000 + 50000; from
        // the seventh digit on the scale is 0 and digits add nothing.
        std::int64_t scale = 100000;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
          micros += (text[at] - '0') * scale;
          scale /= 10;
        }
      }
    }
  }
  // mktime and timegm carry an out-of-range field over, turning month 13 into the next January, so
  // the ranges are tested before either runs.
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || fields.tm_hour > 23 || fields.tm_min > 59 ||
      fields.tm_sec > 59) {
    return std::nullopt;
  }
  std::time_t seconds = 0;
  if (at == text.size()) {
    // -1 lets mktime decide whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    seconds = std::mktime(&fields);
  } else if (text.substr(at) == "Z" || text.substr(at) == "z") {
    seconds = timegm(&fields);
  } else if (text[at] == '+' || text[at] == '-') {
    const auto hours = digits(text, at + 1, 2);
    const bool colon = at + 3 < text.size() && text[at + 3] == ':';
    const auto minutes = digits(text, at + (colon ? 4 : 3), 2);
    if (!hours || !minutes || at + (colon ? 6 : 5) != text.size()) return std::nullopt;
    const int offset = (*hours * 60 + *minutes) * 60 * (text[at] == '-' ? -1 : 1);
    // A zone ahead of UTC means an earlier instant: 12:00+02:00 has the offset 7200 and gives
    // 10:00 UTC.
    seconds = timegm(&fields) - offset;
  } else {
    return std::nullopt;
  }
  return ContentTime(std::chrono::seconds(seconds)) + std::chrono::microseconds(micros);
}

std::string formatContentTime(ContentTime time) {
  const std::int64_t micros = time.time_since_epoch().count();
  std::int64_t seconds = micros / 1000000, fraction = micros % 1000000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 microsecond becomes
  // second -1 with fraction 999999, written 1969-12-31T23:59:59.999999Z.
  if (fraction < 0) {
    fraction += 1000000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  const std::string head =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction / 1000);
  return fraction % 1000 == 0 ? head + "Z" : head + fmt::format("{:03}Z", fraction % 1000);
}

}  // namespace tovik::platform
