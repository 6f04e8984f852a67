/*
 * Writes a location as readable text: offset first, then line and column.
 */
#include "analysis/source/source_location.h"

#include <fmt/format.h>

namespace tovik::analysis {

std::string SourceLocation::toString() const {
  return fmt::format("SourceLocation({}, line: {}, column: {})", offset, line, column);
}

}  // namespace tovik::analysis
