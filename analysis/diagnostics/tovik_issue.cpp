/*
 * Turns a raw diagnostic into a catalogued issue through its wire code, and prints an issue as one
 * line of text.
 */
#include "analysis/diagnostics/tovik_issue.h"

#include <fmt/format.h>

#include "analysis/diagnostics/diagnostic_catalog.h"

namespace tovik::analysis {

std::optional<TovikIssue> TovikIssue::fromDiagnostic(const Diagnostic& diagnostic, FindingText key,
                                                     IssueFixes fixes) {
  const DiagnosticSpec* spec = diagnosticByWire(diagnostic.code);
  if (spec == nullptr) return std::nullopt;
  // Only the code comes from the catalogue; severity and both messages are the diagnostic's own.
  // The values follow the struct's declaration order.
  return TovikIssue{std::move(key),      diagnostic.range,     diagnostic.severity, IssueOrigin::analyzer,
                    spec->code,          diagnostic.message,   diagnostic.messageRu, std::move(fixes)};
}

std::string TovikIssue::toString() const {
  return fmt::format("{}:{}:{} {} [{}]", key.str(), range.start.line + 1, range.start.column, severityName(severity),
                     wireCode(code));
}

}  // namespace tovik::analysis
