#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Suggests the dollar form for a brace block that only reads a variable or a dotted path.
class RedundantBracesValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
