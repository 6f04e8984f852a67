#pragma once

// The messages of the macro call validator's findings, in English and in Russian.

#include <optional>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// Children under a macro call, which the macro never sees.
[[nodiscard]] FindingMessages macroCallChildrenMessages(const std::string& name, const std::string& count);
// More positional arguments than the macro declares.
[[nodiscard]] FindingMessages macroPositionalCountMessages(const std::string& name,
                                                           const std::string& declared,
                                                           const std::string& passed);
// Positional arguments to a macro that takes named ones; the contract lists them.
[[nodiscard]] FindingMessages macroPositionalArgMessages(const std::string& name,
                                                         const std::string& contract);
// An argument of another kind than the macro declares.
[[nodiscard]] FindingMessages macroArgTypeMessages(const std::string& name, const std::string& key,
                                                   const std::string& written,
                                                   const std::string& declaredKind,
                                                   const std::string& passedKind);
// An argument the macro does not declare, with the closest name when one is close; the contract lists what it
// takes.
[[nodiscard]] FindingMessages macroUnknownArgMessages(const std::string& name, const std::string& key,
                                                      const std::optional<std::string>& closest,
                                                      const std::string& contract);

}  // namespace tovik::analysis
