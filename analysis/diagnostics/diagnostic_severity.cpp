#include "analysis/diagnostics/diagnostic_severity.h"

namespace tovik::analysis {

std::string_view severityName(DiagnosticSeverity severity) {
  switch (severity) {
    case DiagnosticSeverity::error: return "error";
    case DiagnosticSeverity::warning: return "warning";
    case DiagnosticSeverity::info: return "info";
    case DiagnosticSeverity::hint: return "hint";
  }
  return "error";
}

std::string toString(DiagnosticSeverity severity) {
  return "DiagnosticSeverity." + std::string(severityName(severity));
}

}  // namespace tovik::analysis
