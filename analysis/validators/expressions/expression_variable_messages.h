#pragma once

// The messages of the expression variable validator's findings, in English and in Russian.

#include <cstdint>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A subscript on a `$` read.
[[nodiscard]] FindingMessages dollarSubscriptMessages(const std::string& read);
// A read of a variable declared on another branch.
[[nodiscard]] FindingMessages variableOutOfScopeMessages(const std::string& name, std::int64_t line);
// A built-in function read as a variable.
[[nodiscard]] FindingMessages functionReadAsVariableMessages(const std::string& name);
// A variable nothing declares.
[[nodiscard]] FindingMessages unknownVariableMessages(const std::string& name);

}  // namespace tovik::analysis
