#pragma once

#include <string_view>

#include "analysis/parser/analysis_result.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

class BuilderRegistry;

// The checks of one object element (`#name`): the owner has such an object parameter, it is not
// a scalar, its variant tag is present and known, and its fields are known.
void validateObjectElement(const language::TovikElement& element, const SourceRange& range, AnalysisResult& result,
                           const BuilderRegistry& registry, std::string_view text);

}  // namespace tovik::analysis
