#pragma once

// The messages of the parameter value checks' findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A value of the wrong form for the parameter's type, as written.
[[nodiscard]] FindingMessages numberExpectedMessages(const std::string& key, const std::string& value);
[[nodiscard]] FindingMessages integerExpectedMessages(const std::string& key, const std::string& value);
[[nodiscard]] FindingMessages boolExpectedMessages(const std::string& key, const std::string& value);
[[nodiscard]] FindingMessages durationExpectedMessages(const std::string& key, const std::string& value);
// A value outside the parameter's list; the allowed values joined.
[[nodiscard]] FindingMessages valueNotAllowedMessages(const std::string& key, const std::string& value,
                                                      const std::string& allowed);

}  // namespace tovik::analysis
