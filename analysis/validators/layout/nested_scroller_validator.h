#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;

// A scroller inside a scroller of the same direction.
class NestedScrollerValidator {
 public:
  void validate(const AnalysisResult& result, const BuilderRegistry& registry,
                std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
