#pragma once

// The messages of the visibility-instead-of-if validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// `if:` on a root element, which has no parent to act on it.
[[nodiscard]] FindingMessages ifOnRootMessages();
// A `Visibility` among siblings, which still takes its place.
[[nodiscard]] FindingMessages visibilityInsteadOfIfMessages();

}  // namespace tovik::analysis
