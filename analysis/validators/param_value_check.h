#pragma once

#include <string>

#include "analysis/parser/analysis_result.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

struct ParamDescriptor;

// Whether a text is a colour literal: "0x"/"0X" or "#" followed by 6 or 8 hex digits.
[[nodiscard]] bool isValidColor(const std::string& text);

// Whether the element's parameter is one whose written value must be a number or a CSS length.
[[nodiscard]] bool isSizeParameter(const std::string& element, const std::string& key);

// Checks one written parameter value against its descriptor; findings go on `range`.
void validateParamValue(const ParamDescriptor& descriptor, const std::string& key, const language::TovikValue& value,
                        const SourceRange& range, AnalysisResult& result, const std::string& elementName);

}  // namespace tovik::analysis
