#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/highlighting/semantic_token.h"

namespace tovik::analysis {

class AnalysisResult;

// The element names an analysis placed, found a line at a time from the result's own spans. A
// parse records its spans in document order, so a line's names are a binary search away and
// nothing of the document is copied; spans recorded out of that order are ranked by start once.
class ElementNameLines {
 public:
  explicit ElementNameLines(std::shared_ptr<const AnalysisResult> result);

  // The names starting on the zero-based line, in the order the analysis recorded them.
  [[nodiscard]] std::vector<SemanticToken> onLine(std::int64_t line) const;

 private:
  [[nodiscard]] std::size_t spanAt(std::size_t rank) const;
  // The first rank whose span starts at or after the offset.
  [[nodiscard]] std::size_t firstRankFrom(std::int64_t offset) const;

  std::shared_ptr<const AnalysisResult> result_;
  // Span indexes by start; empty while the spans already run in that order.
  std::vector<std::uint32_t> byStart_;
};

}  // namespace tovik::analysis
