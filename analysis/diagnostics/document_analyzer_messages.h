#pragma once

// The messages of the document analyser's own findings, in English and in Russian.

#include <cstddef>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// An import of a file that is not there.
[[nodiscard]] FindingMessages importNotFoundMessages(const std::string& path);
// An indentation of an odd number of spaces.
[[nodiscard]] FindingMessages indentOddMessages(const std::string& n);
// A tab in the indentation.
[[nodiscard]] FindingMessages indentTabMessages();
// Roots after the first, which nothing shows.
[[nodiscard]] FindingMessages detachedRootsMessages(const std::string& n);
// A macro no file defines.
[[nodiscard]] FindingMessages unresolvedMacroMessages(const std::string& name);
[[nodiscard]] FindingMessages macroTooDeepMessages(const std::string& name, int levels);
// A macro usage whose copy would pass the elements a document may expand into.
[[nodiscard]] FindingMessages macroOverBudgetMessages(const std::string& name, std::size_t elements);
// An import past the number a document may load.
[[nodiscard]] FindingMessages importOverLimitMessages(const std::string& path, std::size_t imports);

}  // namespace tovik::analysis
