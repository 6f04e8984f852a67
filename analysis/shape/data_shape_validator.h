#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"
#include "base/async/future.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {

// Checks the bracket subscripts that expressions apply to data loaded from the project's JSON
// files against the shape of each file's value.
class DataShapeValidator {
 public:
  // Appends to `diagnostics` once every file is loaded; the text and its map are kept until then
  // (the text shared, as a large document's copy would double what an analysis holds).
  [[nodiscard]] base::Future<void> validate(const language::TovikRootElement& root,
                                            std::shared_ptr<const std::string> text,
                                            SourceMap map, language::TovikImportLoader loader,
                                            std::vector<Diagnostic>& diagnostics,
                                            std::vector<std::string> dataElementNames) const;
};

}  // namespace tovik::analysis
