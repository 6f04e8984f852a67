#pragma once

// The texts into which the guest preview's expression report hooks turn their records, and the
// key by which each hook ignores a record it has seen before.

#include <optional>
#include <string>

#include "language/expression/tovik_expression_context.h"

namespace tovik::language {

inline constexpr const char* kExpressionDegradedCode = "expr_degraded";
inline constexpr std::size_t kCompactedErrorLength = 220;

// File, offset, expression and message (or error text) joined with ":".
std::string tovikExpressionReportKey(const TovikExpressionDegradeWarning& warning);
std::string tovikExpressionReportKey(const TovikExpressionEvalError& error);

// `location` is the source line ("lib/home.tovik:12"), given when the file is known.
std::string tovikDegradeReportText(const TovikExpressionDegradeWarning& warning,
                                   const std::optional<std::string>& location);
std::string tovikEvalErrorReportText(const TovikExpressionEvalError& error, const std::optional<std::string>& location);

// Drops a leading "Failed assertion: line N pos M: '…'" part, folds white space runs to one
// blank and cuts the text to 220 characters followed by "…".
std::string tovikCompactErrorText(const std::string& text);

}  // namespace tovik::language
