#pragma once

// The messages of the expression call validator's findings, in English and in Russian.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/diagnostics/finding_messages.h"
#include "language/expression/tovik_expression_function.h"

namespace tovik::analysis {

// A call of a function the language does not have.
[[nodiscard]] FindingMessages unknownFunctionMessages(const std::string& name,
                                                      const std::optional<std::string>& suggestion,
                                                      std::string_view foreignLanguage);
// A call with another number of arguments than the function takes; the positions that take callbacks
// joined, when there are any.
[[nodiscard]] FindingMessages wrongArityMessages(const std::string& name, const std::string& expected,
                                                 const std::string& given,
                                                 const std::optional<std::string>& callbackPositions);
// An argument of another shape than the function takes; its name when it has one, else its position.
[[nodiscard]] FindingMessages argTypeMismatchMessages(const std::string& name,
                                                      language::TovikArgType expected,
                                                      language::TovikArgType given,
                                                      const std::optional<std::string>& argumentName,
                                                      std::size_t position);
// A method the namespace does not have: the closest name when one is close, else the methods it has.
[[nodiscard]] FindingMessages unknownNamespaceMethodMessages(const std::string& space,
                                                             const std::string& method,
                                                             const std::optional<std::string>& suggestion,
                                                             const std::string& available);

}  // namespace tovik::analysis
