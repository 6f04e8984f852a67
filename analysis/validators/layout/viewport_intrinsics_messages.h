#pragma once

// The messages of the viewport-under-intrinsic validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A viewport under an intrinsic measurer of that axis.
[[nodiscard]] FindingMessages viewportUnderIntrinsicMessages(const std::string& viewport,
                                                             const std::string& measurer,
                                                             const std::string& axis);

}  // namespace tovik::analysis
