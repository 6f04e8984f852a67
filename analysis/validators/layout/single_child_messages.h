#pragma once

// The messages of the single-child validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// Whether the children put under a one-child parent all are branches of one condition.
enum class DroppedChildKind { branches, siblings };

// A child after the first under a parent that takes one.
[[nodiscard]] FindingMessages droppedChildMessages(const std::string& parent, const std::string& child,
                                                   DroppedChildKind kind);

}  // namespace tovik::analysis
