#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "language/elements/tovik_root_element.h"

namespace tovik::analysis {

// The lowest and highest tree level of the elements starting on a line (a chain on the line
// adds levels); `lowest` is negative on lines where no element starts.
struct FormatLineLevels {
  int lowest = -1;
  int highest = -1;
};
using FormatElementLevels = std::vector<FormatLineLevels>;

// A parse of a text for formatting: its tree, and the element levels of each of its lines.
struct FormatParse {
  language::TovikRootElementPtr tree;
  FormatElementLevels levels;
};

// Parses as the analysis does (one pass, with an observer), but keeps only what formatting
// reads: no source map and no spans in other units. Throws what the parser throws.
[[nodiscard]] FormatParse parseForFormat(std::string_view text);
// The same, with macros copying at most `expansionLimit` elements.
[[nodiscard]] FormatParse parseForFormat(std::string_view text, std::size_t expansionLimit);

}  // namespace tovik::analysis
