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
  const auto bound = Limits::max() / 1000;
  if (micros >= bound) return RevisionTime::max();
  if (micros <= -bound) return RevisionTime::min();
  return RevisionTime(std::chrono::duration_cast<RevisionTime::duration>(time.time_since_epoch()));
}

std::string formatRevisionTime(RevisionTime time) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  std::int64_t seconds = micros / 1000000, fraction = micros % 1000000;
  if (fraction < 0) {
    fraction += 1000000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

}  // namespace tovik::app
