#pragma once

// The messages of the child slot validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A child under an object element, which takes none.
[[nodiscard]] FindingMessages childOnObjectMessages();

}  // namespace tovik::analysis
