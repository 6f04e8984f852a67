#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;

// A single-child element given several children, of which only the first renders.
class SingleChildValidator {
 public:
  void validate(const AnalysisResult& result, const BuilderRegistry& registry,
                std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
