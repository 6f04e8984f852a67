/*
 * Gives index ranges a text form, the same for every empty one, and a hash.
 */
#include "scroll/geometry/index_range.h"

#include <functional>

namespace tovik::scroll {

std::string IndexRange::toString() const {
  if (isEmpty()) return "IndexRange.empty";
  return "IndexRange(" + std::to_string(first) + ".." + std::to_string(last) + ")";
}

std::size_t IndexRangeHash::operator()(const IndexRange& r) const {
  // The unsigned cast stops a negative last from sign-extending over the bits of first.
  return std::hash<long long>{}((static_cast<long long>(r.first) << 32) ^ static_cast<unsigned>(r.last));
}

}  // namespace tovik::scroll
