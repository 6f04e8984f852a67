#pragma once

#include <string_view>
#include <vector>

namespace tovik::analysis {

// For each line of a document (split at line feeds), whether it begins inside a quoted text,
// a template or a braced expression that an earlier line opened. Such lines belong to that
// value byte for byte, so re-indenting them would change it. Follows the document reader's
// rules for quotes, backslashes, templates, interpolations and comments.
[[nodiscard]] std::vector<bool> linesStartingInsideValue(std::string_view text);

}  // namespace tovik::analysis
