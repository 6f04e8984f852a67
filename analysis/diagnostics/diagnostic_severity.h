#pragma once

#include <string>
#include <string_view>

namespace tovik::analysis {

// In sorting order: errors first.
enum class DiagnosticSeverity { error, warning, info, hint };

// The plain value name ("error"), as findings and issues print it.
[[nodiscard]] std::string_view severityName(DiagnosticSeverity severity);
// "DiagnosticSeverity." followed by the value name.
[[nodiscard]] std::string toString(DiagnosticSeverity severity);

}  // namespace tovik::analysis
