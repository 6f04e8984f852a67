#pragma once

// The messages of the expression call validator's findings, in English and in Russian.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A call of a function the language does not have.
[[nodiscard]] FindingMessages unknownFunctionMessages(const std::string& name,
                                                      const std::optional<std::string>& suggestion,
                                                      std::string_view foreignLanguage);
// A call with another number of arguments than the function takes.
[[nodiscard]] FindingMessages wrongArityMessages(const std::string& name, const std::string& expected,
                                                 const std::string& given, const std::string& callbacks,
                                                 const std::string& callbacksRu);
// An argument of another shape than the function takes.
[[nodiscard]] FindingMessages argTypeMismatchMessages(const std::string& name, std::string_view expected,
                                                      std::string_view expectedRu,
                                                      const std::string& argument,
                                                      const std::string& argumentRu, std::string_view given,
                                                      std::string_view givenRu);
// A method the namespace does not have: the closest name when one is close, else the methods it has.
[[nodiscard]] FindingMessages unknownNamespaceMethodMessages(const std::string& space,
                                                             const std::string& method,
                                                             const std::optional<std::string>& suggestion,
                                                             const std::string& available);

}  // namespace tovik::analysis
