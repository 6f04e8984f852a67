#pragma once

// The messages of the flat interpolation validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// `${…}` in a plain string, which is not a template.
[[nodiscard]] FindingMessages flatInterpolationMessages();

}  // namespace tovik::analysis
