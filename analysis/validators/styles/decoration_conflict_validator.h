#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// A decoration with both a fill colour and a gradient, of which one is dropped.
class DecorationConflictValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
