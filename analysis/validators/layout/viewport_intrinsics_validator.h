#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;

// A scrolling viewport under an element that asks its subtree for an intrinsic size.
class ViewportIntrinsicsValidator {
 public:
  void validate(const AnalysisResult& result, const BuilderRegistry& registry,
                std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
