#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/shape/json_shape.h"

namespace tovik::analysis {

// A subscript whose value is not a literal.
struct DynamicSegment {
  friend bool operator==(DynamicSegment, DynamicSegment) = default;
};

// A numeric index, kept in decimal as it prints.
struct IndexSegment {
  std::string decimal;
  friend bool operator==(const IndexSegment&, const IndexSegment&) = default;
};

// A quoted key as written between its quotes (escapes not resolved), an index, or dynamic.
using AccessSegment = std::variant<std::string, IndexSegment, DynamicSegment>;

// One variable read with its bracket subscripts; the offset is the name's, in the block's bytes.
struct AccessChain {
  std::string root;
  std::size_t offset = 0;
  std::vector<AccessSegment> segments;
};

struct ShapeAccessError {
  std::string message;
  std::string messageRu;
  std::vector<std::string> available;
};

[[nodiscard]] AccessSegment parseAccessSegment(std::string_view segment);
[[nodiscard]] std::vector<AccessChain> extractAccessChains(std::string_view block,
                                                           const std::set<std::string>& roots);
[[nodiscard]] std::optional<ShapeAccessError> validateAccess(const JsonShape& shape,
                                                             const std::vector<AccessSegment>& segments);

}  // namespace tovik::analysis
