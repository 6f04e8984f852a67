#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/source/source_location.h"
#include "analysis/source/source_range.h"
#include "analysis/source/text_offsets.h"

namespace tovik::analysis {

// The line table of one text. Lines end only at line feeds; a carriage return is a column.
// Offsets are UTF-16 code units; `offsets()` converts from the units other layers use.
class SourceMap {
 public:
  // The longest text a map is made for, as its offsets are 32 bits: a text never has more
  // UTF-16 units than bytes.
  static constexpr std::size_t kMaxTextBytes = std::numeric_limits<std::int32_t>::max();

  SourceMap();
  // Throws std::length_error for a text longer than kMaxTextBytes.
  [[nodiscard]] static SourceMap fromString(std::string_view text);

  // The offsets at which lines begin; the first entry is always 0. 32 bits, as a location's
  // offset: a large document has over a hundred thousand lines.
  [[nodiscard]] const std::vector<std::int32_t>& lineStarts() const { return data_->lineStarts; }
  [[nodiscard]] const TextOffsets& offsets() const { return data_->offsets; }

  // Not clamped: past the end lands on the last line, a negative offset on line 0.
  [[nodiscard]] SourceLocation locationForOffset(std::int64_t offset) const;
  // The same location, looked for from `lineHint` on: offsets read in order are found in a few
  // steps each instead of a search of the whole table.
  [[nodiscard]] SourceLocation locationNear(std::int64_t offset, std::int32_t lineHint) const;
  [[nodiscard]] SourceRange rangeForOffsets(std::int64_t start, std::int64_t end) const;
  [[nodiscard]] SourceRange pointRange(std::int64_t offset) const;
  // Offsets as the parser reports them (code-point indexes).
  [[nodiscard]] SourceLocation locationForCodePoint(std::int64_t codePointOffset) const;

 private:
  struct Data {
    std::vector<std::int32_t> lineStarts{0};
    TextOffsets offsets;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace tovik::analysis
