#pragma once

#include <string>

#include "analysis/parser/analysis_result.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

// An output parameter hands the element a variable to write into: none or a variable is a
// binding; any other value fails the element's build.
[[nodiscard]] bool isOutputBinding(const language::TovikValue& bound);

// The build's type error for an output bound to something other than a variable, in English and
// in Russian.
[[nodiscard]] std::string outputBindingMessage(const std::string& element, const std::string& output,
                                               const language::TovikValue& bound);
[[nodiscard]] std::string outputBindingMessageRu(const std::string& element, const std::string& output,
                                                 const language::TovikValue& bound);

// The same failure found while the document is typed: a literal (a text, a number, a truth value,
// a list or a record) written where an output's variable belongs. A variable reference the
// parse could not resolve, or an expression, is left to the build.
void validateOutputBinding(const std::string& element, const std::string& output, const language::TovikValue& bound,
                           const SourceRange& range, AnalysisResult& result);

}  // namespace tovik::analysis
