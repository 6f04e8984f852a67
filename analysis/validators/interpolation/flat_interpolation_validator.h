#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Reports a plain string literal that holds a placeholder-like brace: it shows as text, since
// only a template literal ($"…") is evaluated.
class FlatInterpolationValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
