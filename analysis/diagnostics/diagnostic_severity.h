#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik::analysis {

// In sorting order: errors first. One byte: every finding and issue holds one.
enum class DiagnosticSeverity : std::uint8_t { error, warning, info, hint };

// The plain value name ("error"), as findings and issues print it.
[[nodiscard]] std::string_view severityName(DiagnosticSeverity severity);
// "DiagnosticSeverity." followed by the value name.
[[nodiscard]] std::string toString(DiagnosticSeverity severity);

}  // namespace tovik::analysis
