#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class AnalysisResult;

// The same page-wide key (`key:#name`) used twice.
class DuplicateAnchorValidator {
 public:
  void validate(const AnalysisResult& result, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
