/*
 * Answers which element names start on a given line. The constructor makes sure the spans can be
 * visited by start offset, building an index only when they are out of order. A query turns the
 * line into an offset range, finds its two ends by binary search and makes a token from each span
 * between them. The shared result is held for the object's lifetime, since spans and line starts
 * are read from it on each query.
 */
#include "analysis/highlighting/element_name_lines.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "analysis/highlighting/semantic_tokens_provider.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::analysis {

ElementNameLines::ElementNameLines(std::shared_ptr<const AnalysisResult> result)
    : result_(std::move(result)) {
  const std::vector<ElementSpans::Entry>& entries = result_->elementSpans().entries();
  const auto byStart = [](const ElementSpans::Entry& a, const ElementSpans::Entry& b) {
    return a.start < b.start;
  };
  if (std::is_sorted(entries.begin(), entries.end(), byStart)) return;
  byStart_.resize(entries.size());
  std::iota(byStart_.begin(), byStart_.end(), 0U);
  // Stable, so spans with equal starts keep their recorded order. Starts 30, 10, 20 give the index
  // 1, 2, 0.
  std::stable_sort(byStart_.begin(), byStart_.end(), [&entries](std::uint32_t a, std::uint32_t b) {
    return entries[a].start < entries[b].start;
  });
}

std::size_t ElementNameLines::spanAt(std::size_t rank) const {
  return byStart_.empty() ? rank : byStart_[rank];
}

// A lower bound over ranks; it returns the number of spans when all start before the offset. With
// starts 30, 10, 20 and offset 15 the answer is rank 1, which is span 2.
std::size_t ElementNameLines::firstRankFrom(std::int64_t offset) const {
  const std::vector<ElementSpans::Entry>& entries = result_->elementSpans().entries();
  std::size_t low = 0;
  std::size_t high = entries.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (entries[spanAt(mid)].start < offset) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

std::vector<SemanticToken> ElementNameLines::onLine(std::int64_t line) const {
  const std::vector<std::int32_t>& starts = result_->sourceMap().lineStarts();
  if (line < 0 || line >= static_cast<std::int64_t>(starts.size())) return {};
  // As the line table places offsets: before the text on the first line, past it on the last.
  const auto at = static_cast<std::size_t>(line);
  const std::int64_t from = at == 0 ? std::numeric_limits<std::int64_t>::min() : starts[at];
  const std::int64_t to = at + 1 < starts.size() ? starts[at + 1] : std::numeric_limits<std::int64_t>::max();
  std::vector<std::size_t> spans;
  for (std::size_t rank = firstRankFrom(from), end = firstRankFrom(to); rank < end; ++rank)
    spans.push_back(spanAt(rank));
  // Ranks run by offset, so the span indexes are sorted back into recorded order.
  std::sort(spans.begin(), spans.end());
  std::vector<SemanticToken> tokens;
  for (const std::size_t span : spans) {
    const ElementSpans::Entry& entry = result_->elementSpans().entries()[span];
    if (auto token =
            SemanticTokensProvider::elementNameToken(entry.element, result_->locationForOffset(entry.start)))
      tokens.push_back(*token);
  }
  return tokens;
}

}  // namespace tovik::analysis
