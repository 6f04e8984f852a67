#pragma once

// The messages of the null-as-string validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A comparison with the text "null" instead of the literal.
[[nodiscard]] FindingMessages nullAsStringMessages();

}  // namespace tovik::analysis
