#pragma once

#include <string>

namespace tovik::agents {

// "ds_" and the current time in microseconds since the epoch, in lower-case base 36.
std::string newDeepSeekSessionId();
// Only ids of letters, digits, "_" and "-" ever become file names.
bool isSafeSessionId(const std::string& id);
// The current time as ISO 8601 text in UTC, with milliseconds.
std::string isoTimeNowUtc();

}  // namespace tovik::agents
