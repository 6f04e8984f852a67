#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/source/source_range.h"

namespace tovik::analysis {

class AnalysisResult;

// Where the macro or variable named at a cursor is defined, for go-to-definition.
class DefinitionProvider {
 public:
  // `offset` counts UTF-16 units of `text`, which `result` analysed. None when the cursor is
  // not on a reference, or nothing defines it.
  [[nodiscard]] std::optional<SourceRange> findDefinition(const AnalysisResult& result, std::string_view text,
                                                          std::int64_t offset) const;
};

}  // namespace tovik::analysis
