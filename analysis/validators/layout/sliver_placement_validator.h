#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;

// A sliver outside a scroll view.
class SliverPlacementValidator {
 public:
  void validate(const AnalysisResult& result, const BuilderRegistry& registry,
                std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
