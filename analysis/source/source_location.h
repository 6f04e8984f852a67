#pragma once

#include <cstdint>
#include <string>

namespace tovik::analysis {

// One point of a document. Offsets count UTF-16 code units; line and column are zero-based.
// 32 bits each: a document holds far fewer than 2^31 units, and a large one has over a hundred
// thousand findings, each with two points.
struct SourceLocation {
  std::int32_t offset = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;

  // Only the offset identifies a point; line and column are derived from it.
  friend bool operator==(const SourceLocation& a, const SourceLocation& b) { return a.offset == b.offset; }

  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
