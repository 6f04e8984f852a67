/*
 * Walks the parsed elements in their given order and reports an element whose `key` is "#" plus a
 * name already met. The first holder of a name is only recorded, so the finding lands on the later
 * one.
 */
#include "analysis/validators/duplicates/duplicate_anchor_validator.h"

#include <set>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/duplicates/duplicate_anchor_messages.h"
#include "analysis/validators/element_fields.h"

namespace tovik::analysis {

void DuplicateAnchorValidator::validate(const AnalysisResult& result,
                                        std::vector<Diagnostic>& diagnostics) const {
  std::set<std::string> seen;
  for (const auto& [element, range] : result.elements()) {
    const std::optional<std::string> key = paramText(*element, "key");
    // A lone "#" names nothing, hence the minimum of two characters; keys without "#" are passed
    // over however often they repeat.
    if (!key || key->size() < 2 || !key->starts_with('#')) continue;
    const std::string anchor = key->substr(1);
    if (seen.insert(anchor).second) continue;
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::error, range, "duplicate_anchor",
                                                 duplicateAnchorMessages(anchor)));
  }
}

}  // namespace tovik::analysis
