#pragma once

// The messages of the import child validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A child under an import.
[[nodiscard]] FindingMessages importChildMessages();

}  // namespace tovik::analysis
