/*
 * Answers position questions about one finished parse: element to range, offset to element, and
 * line to the elements whose parameter lines start there. Constructing a result seals the shared
 * spans, so element lookups use their sorted list. The table from line to owners is filled by the
 * first question that needs it and then kept.
 */
#include "analysis/parser/analysis_result.h"

#include <algorithm>

namespace tovik::analysis {

using language::TovikElement;

AnalysisResult::AnalysisResult(std::shared_ptr<ElementSpans> elementSpans, language::TovikRootElementPtr tree,
                               SourceMap sourceMap, std::vector<Diagnostic> diagnostics,
                               std::shared_ptr<ParamLineOwners> paramLineOwners)
    : diagnostics(std::move(diagnostics)),
      elementSpans_(elementSpans ? std::move(elementSpans) : std::make_shared<ElementSpans>()),
      tree_(std::move(tree)),
      sourceMap_(std::move(sourceMap)),
      paramLineOwners_(paramLineOwners ? std::move(paramLineOwners) : std::make_shared<ParamLineOwners>()) {
  // Results made by withDiagnostics pass the same spans through here again; sealing spans that are
  // already sealed returns at once.
  elementSpans_->seal();
}

std::optional<SourceRange> AnalysisResult::rangeOfElement(const TovikElement& element) const {
  const ElementSpans::Entry* entry = elementSpans_->find(element);
  if (entry == nullptr) return std::nullopt;
  return sourceMap_.rangeForOffsets(entry->start, entry->end);
}

TovikElement* AnalysisResult::elementAtOffset(std::int64_t offset) const {
  const ElementSpans::Entry* best = nullptr;
  // The end is exclusive, so an empty span never matches. With spans 0 to 40 and 10 to 20, offset
  // 15 picks the second and offset 20 the first.
  for (const ElementSpans::Entry& entry : elementSpans_->entries()) {
    if (entry.start > offset || offset >= entry.end) continue;
    if (best == nullptr || entry.end - entry.start < best->end - best->start) best = &entry;
  }
  return best == nullptr ? nullptr : best->element;
}

const AnalysisResult::LineOwners& AnalysisResult::ownersByLine() const {
  if (!ownersByLine_) {
    auto owners = std::make_shared<LineOwners>();
    for (const auto& [start, element] : paramLineOwners_->entries()) {
      (*owners)[sourceMap_.locationForOffset(start).line].push_back(element);
    }
    ownersByLine_ = std::move(owners);
  }
  return *ownersByLine_;
}

TovikElement* AnalysisResult::ownerElementForLine(std::int64_t offset) const {
  const auto found = ownersByLine().find(sourceMap_.locationForOffset(offset).line);
  // A line enters the table only together with an owner, so front() always has an element to
  // return.
  return found == ownersByLine().end() ? nullptr : found->second.front();
}

bool AnalysisResult::isParamLineOfElement(std::int64_t line, const TovikElement& element) const {
  const auto found = ownersByLine().find(line);
  if (found == ownersByLine().end()) return false;
  return std::find(found->second.begin(), found->second.end(), &element) != found->second.end();
}

std::vector<std::int64_t> AnalysisResult::paramLineOffsetsOf(const TovikElement& element) const {
  std::vector<std::int64_t> offsets;
  for (const auto& [start, owner] : paramLineOwners_->entries()) {
    if (owner == &element) offsets.push_back(start);
  }
  return offsets;
}

AnalysisResult AnalysisResult::withDiagnostics(std::vector<Diagnostic> list) const {
  AnalysisResult copy(elementSpans_, tree_, sourceMap_, std::move(list), paramLineOwners_);
  // Hands on the table if it was already built; otherwise the pointer is null and the copy builds
  // its own when asked.
  copy.ownersByLine_ = ownersByLine_;
  return copy;
}

}  // namespace tovik::analysis
