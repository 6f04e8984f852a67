#pragma once

// The messages of the decoration conflict validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A decoration given both a colour and a gradient.
[[nodiscard]] FindingMessages decorationColorAndGradientMessages(const std::string& parameter);

}  // namespace tovik::analysis
