#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// A slot element under a `Scaffold` without its `id:`, which then becomes the body.
class ScaffoldSlotsValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
