#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content_crypto/content_time.h"

namespace tovik::app {

using RevisionTime = std::chrono::system_clock::time_point;

// An ISO-8601 date-time ("2026-12-15T10:20:30", with optional fraction and "Z" or an offset;
// without a zone it is local time); none when it does not parse.
std::optional<RevisionTime> parseRevisionTime(std::string_view text);
RevisionTime toRevisionTime(platform::ContentTime time);
// The instant in UTC with a trailing "Z", to the microsecond.
std::string formatRevisionTime(RevisionTime time);
// The instant in local time without a zone designator, to the microsecond (parseRevisionTime reads
// it back as local time).
std::string formatLocalRevisionTime(RevisionTime time);

}  // namespace tovik::app
