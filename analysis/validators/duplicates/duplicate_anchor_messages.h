#pragma once

// The messages of the duplicate anchor validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// An anchor named twice in one file.
[[nodiscard]] FindingMessages duplicateAnchorMessages(const std::string& anchor);

}  // namespace tovik::analysis
