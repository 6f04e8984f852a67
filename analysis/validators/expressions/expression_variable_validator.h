#pragma once

#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Checks the variable reads of a document's text: a read nothing declares, or one outside the
// declaring element's subtree, renders the variable's name as text; a dollar read with a bracket
// subscript renders nothing.
class ExpressionVariableValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;
};

}  // namespace tovik::analysis
