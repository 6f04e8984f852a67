#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// `child` at the end of an object parameter line, which is no slot and drops the caller's subtree.
class ChildSlotValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
