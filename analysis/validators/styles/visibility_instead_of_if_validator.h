#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// An `if:` on a top-level element does nothing, and a bare `Visibility` still takes a place among its
// siblings.
class VisibilityInsteadOfIfValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
