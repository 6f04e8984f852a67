#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "analysis/parser/element_spans.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Each recorded element with the range of its first line, in recording order. A view over the
// sealed spans: lines and columns are found in the line table as each element is read, so the
// elements and their ranges are not kept a second time. Valid while the spans are.
class ElementRanges {
 public:
  using value_type = std::pair<language::TovikElement*, SourceRange>;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ElementRanges::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    Iterator() = default;
    Iterator(const ElementRanges& ranges, std::size_t index)
        : spans_(ranges.spans_), sourceMap_(ranges.sourceMap_), index_(index) {}

    [[nodiscard]] value_type operator*() const { return read(*spans_, sourceMap_, index_, lineHint_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    // Its own line table, so an iterator stays valid beyond the view it came from.
    const ElementSpans* spans_ = nullptr;
    SourceMap sourceMap_;
    std::size_t index_ = 0;
    // The line the last element read started on: elements are recorded in document order, so the
    // next one is nearly always found there or on a following line without a search.
    mutable std::int32_t lineHint_ = 0;
  };

  ElementRanges(const ElementSpans& spans, SourceMap sourceMap)
      : spans_(&spans), sourceMap_(std::move(sourceMap)) {}

  [[nodiscard]] Iterator begin() const { return Iterator(*this, 0); }
  [[nodiscard]] Iterator end() const { return Iterator(*this, size()); }
  [[nodiscard]] std::size_t size() const { return spans_->size(); }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] value_type operator[](std::size_t index) const {
    std::int32_t lineHint = 0;
    return read(*spans_, sourceMap_, index, lineHint);
  }
  // The element alone, without finding its lines.
  [[nodiscard]] language::TovikElement* elementAt(std::size_t index) const {
    return spans_->entries()[index].element;
  }

 private:
  // Every rule walks all elements, so the common case, the hinted line or the one after it, is
  // answered here without a call.
  [[nodiscard]] static value_type read(const ElementSpans& spans, const SourceMap& sourceMap, std::size_t index,
                                       std::int32_t& lineHint) {
    const ElementSpans::Entry& entry = spans.entries()[index];
    const SourceLocation start = locate(sourceMap, entry.start, lineHint);
    lineHint = start.line;
    return {entry.element, SourceRange{start, locate(sourceMap, entry.end, start.line)}};
  }
  [[nodiscard]] static SourceLocation locate(const SourceMap& sourceMap, std::int32_t offset, std::int32_t lineHint) {
    const std::vector<std::int32_t>& starts = sourceMap.lineStarts();
    const auto hint = static_cast<std::size_t>(lineHint);
    const std::size_t last = std::min(hint + 2, starts.size());
    for (std::size_t line = hint; line < last && starts[line] <= offset; ++line) {
      if (line + 1 == starts.size() || offset < starts[line + 1]) {
        return SourceLocation{offset, static_cast<std::int32_t>(line), static_cast<std::int32_t>(offset - starts[line])};
      }
    }
    return sourceMap.locationNear(offset, lineHint);
  }

  const ElementSpans* spans_;
  SourceMap sourceMap_;
};

}  // namespace tovik::analysis
