#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// A border style the renderer does not know, and a dashed style on a border that is not uniform: both draw a
// solid line.
class BorderStyleValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
