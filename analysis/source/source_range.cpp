/*
 * Joins the readable forms of both end points into one string.
 */
#include "analysis/source/source_range.h"

namespace tovik::analysis {

std::string SourceRange::toString() const {
  return "SourceRange(" + start.toString() + ", " + end.toString() + ")";
}

}  // namespace tovik::analysis
