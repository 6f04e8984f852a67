#pragma once

#include <cmath>
#include <optional>

namespace tovik::render {

// A size read from a document: none stays none (the element sizes itself); NaN and negative
// sizes become 0 rather than reaching layout.
inline std::optional<double> sanitizedSize(std::optional<double> size) {
  if (!size) return std::nullopt;
  if (std::isnan(*size) || *size < 0) return 0.0;
  return size;
}

}  // namespace tovik::render
