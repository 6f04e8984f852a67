#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::platform {

// Times of signed content: UTC to the microsecond, reaching back to the year 0.
using ContentTime = std::chrono::sys_time<std::chrono::microseconds>;

// An ISO-8601 date-time ("2026-12-15T10:20:30", with optional fraction and "Z" or an offset;
// without a zone it is local time); none when it does not parse.
std::optional<ContentTime> parseContentTime(std::string_view text);
// "2025-03-01T09:30:00.000Z": milliseconds always, microseconds only when not zero.
std::string formatContentTime(ContentTime time);

}  // namespace tovik::platform
