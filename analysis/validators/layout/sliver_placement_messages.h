#pragma once

// The messages of the sliver placement validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A sliver under a parent that is no scroll view.
[[nodiscard]] FindingMessages sliverOutsideScrollViewMessages(const std::string& sliver,
                                                              const std::string& parent);

}  // namespace tovik::analysis
