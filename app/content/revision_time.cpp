/*
 * Converts between the manifest's content time, the system clock's time and ISO-8601 text. Parsing
 * goes through the content time and is then fitted to the clock's range; both formatters share one
 * routine and differ only in zone and suffix.
 */
#include "app/content/revision_time.h"

#include <ctime>
#include <fmt/format.h>

namespace tovik::app {

std::optional<RevisionTime> parseRevisionTime(std::string_view text) {
  const std::optional<platform::ContentTime> time = platform::parseContentTime(text);
  if (!time) return std::nullopt;
  return toRevisionTime(*time);
}

RevisionTime toRevisionTime(platform::ContentTime time) {
  // The system clock counts nanoseconds and cannot reach far-off years: those are pinned to its ends.
  using Limits = std::chrono::duration_values<RevisionTime::duration::rep>;
  const auto micros = time.time_since_epoch().count();
  // From this many microseconds on, the step to nanoseconds, times 1000, could leave the range of
  // the counter, so the pinning comes before the cast.
  const auto bound = Limits::max() / 1000;
  if (micros >= bound) return RevisionTime::max();
  if (micros <= -bound) return RevisionTime::min();
  return RevisionTime(std::chrono::duration_cast<RevisionTime::duration>(time.time_since_epoch()));
}

namespace {

enum class Zone { utc, local };

std::string formatIn(RevisionTime time, Zone zone) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  std::int64_t seconds = micros / 1000000, fraction = micros % 1000000;
  // Division rounds towards zero, so times before 1970 need a borrow: -1500000 gives -1 second and
  // -500000, corrected to -2 seconds and 500000, printed as 23:59:58.500000.
  if (fraction < 0) {
    fraction += 1000000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (zone == Zone::utc) gmtime_r(&whole, &fields);
  else localtime_r(&whole, &fields);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}{}", fields.tm_year + 1900, fields.tm_mon + 1,
                     fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec, fraction, zone == Zone::utc ? "Z" : "");
}

}  // namespace

std::string formatRevisionTime(RevisionTime time) { return formatIn(time, Zone::utc); }

std::string formatLocalRevisionTime(RevisionTime time) { return formatIn(time, Zone::local); }

}  // namespace tovik::app
