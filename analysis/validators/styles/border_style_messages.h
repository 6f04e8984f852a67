#pragma once

// The messages of the border style validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A border style the renderer does not know.
[[nodiscard]] FindingMessages unknownBorderStyleMessages(const std::string& style);
// A dashed style on a border of single edges.
[[nodiscard]] FindingMessages dashedOnEdgeBorderMessages(const std::string& kind);

}  // namespace tovik::analysis
