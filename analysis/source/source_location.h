#pragma once

#include <cstdint>
#include <string>

namespace tovik::analysis {

// One point of a document. Offsets count UTF-16 code units; line and column are zero-based.
struct SourceLocation {
  std::int64_t offset = 0;
  std::int64_t line = 0;
  std::int64_t column = 0;

  // Only the offset identifies a point; line and column are derived from it.
  friend bool operator==(const SourceLocation& a, const SourceLocation& b) { return a.offset == b.offset; }

  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
