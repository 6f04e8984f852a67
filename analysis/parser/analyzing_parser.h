#pragma once

#include <string_view>

#include "analysis/parser/analysis_result.h"
#include "analysis/parser/analyzing_observer.h"

namespace tovik::analysis {

// The document parser run with an observer that records positions.
class AnalyzingParser {
 public:
  // Synchronous: imports are not loaded. A parse failure reaches the caller.
  [[nodiscard]] static AnalysisResult parse(std::string_view text, AnalyzingObserver* into = nullptr);
};

}  // namespace tovik::analysis
