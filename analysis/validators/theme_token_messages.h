#pragma once

// The messages of the theme token validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A theme path the theme does not have.
[[nodiscard]] FindingMessages unknownThemeTokenMessages(const std::string& path);
// A theme path whose first segments already lead nowhere.
[[nodiscard]] FindingMessages unknownThemePrefixMessages(const std::string& prefix);

}  // namespace tovik::analysis
