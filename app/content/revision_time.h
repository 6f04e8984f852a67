#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <string>

namespace tovik::app {

using RevisionTime = std::chrono::system_clock::time_point;
// Times of signed content: UTC to the microsecond, reaching back to the year 0.
using ContentTime = std::chrono::sys_time<std::chrono::microseconds>;

// An ISO-8601 date-time ("2026-12-15T10:20:30", with optional fraction and "Z" or an offset;
// without a zone it is local time); none when it does not parse.
std::optional<RevisionTime> parseRevisionTime(std::string_view text);
std::optional<ContentTime> parseContentTime(std::string_view text);
RevisionTime toRevisionTime(ContentTime time);
// "2025-03-01T09:30:00.000Z": milliseconds always, microseconds only when not zero.
std::string formatContentTime(ContentTime time);
// The instant in UTC with a trailing "Z", to the microsecond.
std::string formatRevisionTime(RevisionTime time);

}  // namespace tovik::app
