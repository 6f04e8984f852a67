#pragma once

// The messages of the scaffold slots validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A scaffold child without its slot tag.
[[nodiscard]] FindingMessages scaffoldSlotUntaggedMessages(const std::string& name, const std::string& slot);

}  // namespace tovik::analysis
