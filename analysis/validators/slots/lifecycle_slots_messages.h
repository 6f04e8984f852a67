#pragma once

// The messages of the lifecycle slots validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A lifecycle element whose slots would read better.
[[nodiscard]] FindingMessages lifecycleSlotsSuggestedMessages(const std::string& name,
                                                              const std::string& variable);

}  // namespace tovik::analysis
