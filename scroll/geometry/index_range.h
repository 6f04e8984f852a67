#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace tovik::scroll {

// Items first … last, both inclusive; empty when last < first.
struct IndexRange {
  int first = 0;
  int last = -1;

  static constexpr IndexRange empty() { return {0, -1}; }
  bool isEmpty() const { return last < first; }
  bool contains(int index) const { return index >= first && index <= last; }
  std::string toString() const;
  bool operator==(const IndexRange&) const = default;
};

// Test output reads the range in its text form.
inline void PrintTo(const IndexRange& r, std::ostream* os) { *os << r.toString(); }

struct IndexRangeHash {
  std::size_t operator()(const IndexRange& r) const;
};

}  // namespace tovik::scroll
