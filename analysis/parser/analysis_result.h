#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/parser/element_ranges.h"
#include "analysis/parser/element_spans.h"
#include "analysis/source/source_map.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::analysis {

// One analysis of one document: the tree, the line table, where each element's first line
// stands, which further lines are parameter lines of which element, and the findings.
class AnalysisResult {
 public:
  AnalysisResult(std::shared_ptr<ElementSpans> elementSpans, language::TovikRootElementPtr tree, SourceMap sourceMap,
                 std::vector<Diagnostic> diagnostics = {}, std::shared_ptr<ParamLineOwners> paramLineOwners = nullptr);

  [[nodiscard]] const language::TovikRootElementPtr& tree() const { return tree_; }
  [[nodiscard]] const SourceMap& sourceMap() const { return sourceMap_; }
  [[nodiscard]] const ElementSpans& elementSpans() const { return *elementSpans_; }
  [[nodiscard]] const ParamLineOwners& paramLineOwners() const { return *paramLineOwners_; }

  // Validators append here in place.
  std::vector<Diagnostic> diagnostics;

  // One (element, range) per recorded span, in recording order, read from the spans as walked.
  [[nodiscard]] ElementRanges elements() const { return ElementRanges(*elementSpans_, sourceMap_); }
  // Absent for elements no line of this document produced (imports, macro expansions).
  [[nodiscard]] std::optional<SourceRange> rangeOfElement(const language::TovikElement& element) const;
  // The element with the shortest span containing the offset (start <= offset < end); the
  // earlier recorded one on equal lengths.
  [[nodiscard]] language::TovikElement* elementAtOffset(std::int64_t offset) const;
  // The element whose parameter line lies on the offset's line.
  [[nodiscard]] language::TovikElement* ownerElementForLine(std::int64_t offset) const;
  [[nodiscard]] bool isParamLineOfElement(std::int64_t line, const language::TovikElement& element) const;
  [[nodiscard]] std::vector<std::int64_t> paramLineOffsetsOf(const language::TovikElement& element) const;
  [[nodiscard]] SourceLocation locationForOffset(std::int64_t offset) const {
    return sourceMap_.locationForOffset(offset);
  }
  // Shares tree, line table, spans and parameter lines.
  [[nodiscard]] AnalysisResult withDiagnostics(std::vector<Diagnostic> list) const;

 private:
  std::shared_ptr<ElementSpans> elementSpans_;
  language::TovikRootElementPtr tree_;
  SourceMap sourceMap_;
  std::shared_ptr<ParamLineOwners> paramLineOwners_;
  // Zero-based line -> the owners of the parameter lines that start on it, in map order. Built
  // on first use, so looking up every line stays linear.
  using LineOwners = std::unordered_map<std::int64_t, std::vector<language::TovikElement*>>;
  [[nodiscard]] const LineOwners& ownersByLine() const;
  mutable std::shared_ptr<const LineOwners> ownersByLine_;
};

}  // namespace tovik::analysis
