#pragma once

// The messages of the duplicate object validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// An object declared twice under one name.
[[nodiscard]] FindingMessages duplicateObjectMessages(const std::string& name);

}  // namespace tovik::analysis
