#include "analysis/validators/duplicates/duplicate_anchor_validator.h"

#include <set>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"

namespace tovik::analysis {

void DuplicateAnchorValidator::validate(const AnalysisResult& result,
                                        std::vector<Diagnostic>& diagnostics) const {
  std::set<std::string> seen;
  for (const auto& [element, range] : result.elements()) {
    const std::optional<std::string> key = paramText(*element, "key");
    if (!key || key->size() < 2 || !key->starts_with('#')) continue;
    const std::string anchor = key->substr(1);
    if (seen.insert(anchor).second) continue;
    diagnostics.push_back(Diagnostic{
        DiagnosticSeverity::error, range,
        "`key:#" + anchor +
            "` is already used above. A hashed key is a name for the whole page — the app throws `Duplicate "
            "keys "
            "found` on a second one, and a page gets two elements with the same id. Give this one a name of "
            "its own.",
        "duplicate_anchor",
        "`key:#" + anchor +
            "` уже занято выше. Ключ с решёткой — имя на всю страницу: приложение на втором таком падает с "
            "«Duplicate keys found», а страница получает два элемента с одним id. Дайте этому своё имя."});
  }
}

}  // namespace tovik::analysis
