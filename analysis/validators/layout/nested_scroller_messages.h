#pragma once

// The messages of the nested scroller validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A scroller inside another of the same direction.
[[nodiscard]] FindingMessages nestedScrollerMessages(const std::string& inner, bool horizontal,
                                                     const std::string& outer);

}  // namespace tovik::analysis
