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
  // The findings, once every bound file is loaded. `root` is read before the call returns; the
  // text (shared, as a large document's copy would double what an analysis holds) and its map are
  // kept until then.
  [[nodiscard]] base::Future<std::vector<Diagnostic>> validate(const language::TovikRootElement& root,
                                                               std::shared_ptr<const std::string> text,
                                                               SourceMap map, language::TovikImportLoader loader,
                                                               std::vector<std::string> dataElementNames) const;
};

}  // namespace tovik::analysis
