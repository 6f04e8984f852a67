#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::editor {

// The findings of one analysis by the lines they touch, so that a row finds its own without
// reading all of them: a large document has tens of thousands. It keeps the analysis alive.
class DiagnosticLineIndex {
 public:
  explicit DiagnosticLineIndex(std::shared_ptr<const analysis::AnalysisResult> result);

  const std::shared_ptr<const analysis::AnalysisResult>& result() const { return result_; }
  // The findings from the line of their start to the line of their end that hold `line`, in the
  // analysis's order.
  std::vector<const analysis::Diagnostic*> onLine(int line) const;

 private:
  int lineOf(std::uint32_t position) const { return result_->diagnostics[position].range.start.line; }

  std::shared_ptr<const analysis::AnalysisResult> result_;
  // The positions in the analysis of the findings within one line, ordered by their line and
  // then by position: four bytes a finding, the line read from the finding itself.
  std::vector<std::uint32_t> withinOneLine_;
  // The few that span lines, by their position in the analysis.
  std::vector<std::uint32_t> acrossLines_;
};

}  // namespace tovik::editor
