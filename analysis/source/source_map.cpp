/*
 * Turns UTF-16 offsets into lines and columns by searching a sorted table of line starts, which
 * fromString builds in one pass. The table and the offset converter sit in one constant block
 * behind a shared pointer, so copies of a map share them. The range, point and code-point lookups
 * all go through locationForOffset.
 */
#include "analysis/source/source_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/text/utf8.h"

namespace tovik::analysis {

SourceMap::SourceMap() : data_(std::make_shared<const Data>()) {}

SourceMap SourceMap::fromString(std::string_view text) {
  // Checked first because the line starts below are narrowed to 32 bits.
  if (text.size() > kMaxTextBytes) {
    throw std::length_error("a text of over " + std::to_string(kMaxTextBytes) + " bytes has no line table");
  }
  auto data = std::make_shared<Data>();
  data->offsets = TextOffsets(text);
  std::int64_t units = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      ++offset;
      ++units;
      // The line feed is already counted, so this is the unit after it: "a\nb" gives the starts 0
      // and 2.
      if (byte == '\n') data->lineStarts.push_back(static_cast<std::int32_t>(units));
      continue;
    }
    units += base::decodeCodePoint(text, offset) >= 0x10000 ? 2 : 1;
  }
  // Held as long as the text's analysis: no room left over from growing.
  data->lineStarts.shrink_to_fit();
  SourceMap map;
  map.data_ = std::move(data);
  return map;
}

SourceLocation SourceMap::locationForOffset(std::int64_t offset) const {
  const auto& starts = data_->lineStarts;
  std::int64_t low = 0;
  auto high = static_cast<std::int64_t>(starts.size()) - 1;
  while (low < high) {
    // Rounding up keeps the loop finite: with low 0 and high 1, rounding down would pick 0 again
    // and `low = mid` would change nothing.
    const std::int64_t mid = (low + high + 1) / 2;
    if (offset < starts[static_cast<std::size_t>(mid)]) {
      high = mid - 1;
    } else {
      low = mid;
    }
  }
  return SourceLocation{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(low),
                        static_cast<std::int32_t>(offset - starts[static_cast<std::size_t>(low)])};
}

SourceLocation SourceMap::locationNear(std::int64_t offset, std::int32_t lineHint) const {
  const auto& starts = data_->lineStarts;
  const auto hint = static_cast<std::size_t>(lineHint);
  // A hint outside the table or beyond the offset falls back to the full search, so a poor hint
  // costs time but never changes the result.
  if (lineHint < 0 || hint >= starts.size() || offset < starts[hint]) return locationForOffset(offset);
  // Steps of growing length past the hint, then a search between the last two steps.
  std::size_t low = hint;
  std::size_t step = 1;
  while (low + step < starts.size() && starts[low + step] <= offset) {
    low += step;
    step *= 2;
  }
  std::size_t high = std::min(low + step, starts.size());
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    (offset < starts[mid] ? high : low) = mid;
  }
  return SourceLocation{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(low),
                        static_cast<std::int32_t>(offset - starts[low])};
}

SourceRange SourceMap::rangeForOffsets(std::int64_t start, std::int64_t end) const {
  return SourceRange{locationForOffset(start), locationForOffset(end)};
}

SourceRange SourceMap::pointRange(std::int64_t offset) const {
  const SourceLocation at = locationForOffset(offset);
  return SourceRange{at, at};
}

// Unlike locationForOffset, this clamps, because the conversion limits its input to the text.
SourceLocation SourceMap::locationForCodePoint(std::int64_t codePointOffset) const {
  return locationForOffset(data_->offsets.utf16FromCodePoint(codePointOffset));
}

}  // namespace tovik::analysis
