/*
 * Finds the findings on a line by sorting them once, at construction, and searching per query.
 * Findings within one line are found by binary search, while those across lines are scanned in
 * full each time. Both lists hold positions in the analysis, which lets a query merge them back
 * into its order.
 */
#include "editor/widgets/code_editor/view/diagnostic_line_index.h"

#include <algorithm>
#include <utility>

namespace tovik::editor {

DiagnosticLineIndex::DiagnosticLineIndex(std::shared_ptr<const analysis::AnalysisResult> result)
    : result_(std::move(result)) {
  // A null result leaves both lists empty, so a query finds nothing and never reads through the
  // pointer.
  if (!result_) return;
  const std::vector<analysis::Diagnostic>& diagnostics = result_->diagnostics;
  withinOneLine_.reserve(diagnostics.size());
  for (std::uint32_t at = 0; at < diagnostics.size(); ++at) {
    const analysis::SourceRange& range = diagnostics[at].range;
    if (range.start.line == range.end.line) withinOneLine_.push_back(at);
    else if (range.start.line < range.end.line) acrossLines_.push_back(at);
  }
  // Stable: the analysis's order holds within a line.
  std::stable_sort(withinOneLine_.begin(), withinOneLine_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return lineOf(a) < lineOf(b); });
}

std::vector<const analysis::Diagnostic*> DiagnosticLineIndex::onLine(int line) const {
  std::vector<std::uint32_t> found;
  const auto first = std::lower_bound(withinOneLine_.begin(), withinOneLine_.end(), line,
                                      [this](std::uint32_t at, int wanted) { return lineOf(at) < wanted; });
  for (auto entry = first; entry != withinOneLine_.end() && lineOf(*entry) == line; ++entry) found.push_back(*entry);
  const std::size_t single = found.size();
  for (std::uint32_t at : acrossLines_) {
    const analysis::SourceRange& range = result_->diagnostics[at].range;
    if (range.start.line <= line && range.end.line >= line) found.push_back(at);
  }
  // Merging needs both halves in ascending order, which they are: [2, 7] and [4] become [2, 4, 7].
  std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(single), found.end());
  std::vector<const analysis::Diagnostic*> diagnostics;
  diagnostics.reserve(found.size());
  for (std::uint32_t at : found) diagnostics.push_back(&result_->diagnostics[at]);
  return diagnostics;
}

}  // namespace tovik::editor
