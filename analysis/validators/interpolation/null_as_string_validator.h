#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Reports a comparison with the quoted text "null" inside an open brace expression: null is a
// literal there, so the comparison is never true.
class NullAsStringValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
