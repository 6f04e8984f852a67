#pragma once

// The messages of the redundant braces validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// `{name}` where `$name` is enough.
[[nodiscard]] FindingMessages redundantBracesMessages(const std::string& path);

}  // namespace tovik::analysis
