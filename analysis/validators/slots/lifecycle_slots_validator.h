#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

class AnalysisResult;
class TextLines;

// A data element whose subtree reads its published data with no loading, error or ready slot:
// on the frame before the data arrives the variable is null.
class LifecycleSlotsValidator {
 public:
  void validate(const AnalysisResult& result, std::string_view text, std::vector<Diagnostic>& diagnostics,
                const std::vector<std::string>& dataSourceNames) const;

 private:
  static void check(const language::TovikElement& element, const std::string& name,
                    const AnalysisResult& result, const TextLines& lines,
                    std::vector<Diagnostic>& diagnostics);
  [[nodiscard]] static bool subtreeReadsVar(const AnalysisResult& result, const TextLines& lines,
                                            const language::TovikElement& element, std::int64_t line,
                                            const std::string& variable);
};

}  // namespace tovik::analysis
