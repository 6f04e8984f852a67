#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_severity.h"

namespace tovik::analysis {

// What kind of evidence proves a finding.
enum class EvidenceLevel { text, tree, frame, advisory };

// What produces a finding.
enum class Exerciser { analyzer, renderedFacts, runtimeBoundary, projectAudit, catalogCompare };

// What showing an issue brings forward in the studio.
enum class IssueReveal { savedData };

// One catalogue entry.
struct DiagnosticSpec {
  DiagnosticCode code{};
  EvidenceLevel evidence{};
  // Issues built from the entry alone take this; analyzer findings keep their validator's.
  DiagnosticSeverity severity{};
  // Short Russian title.
  std::string title;
  // Russian sentence on what goes wrong on screen.
  std::string consequence;
  Exerciser exerciser{};
  // The autofix engine has a mechanical fix for the code.
  bool fixable = false;
  std::optional<IssueReveal> reveal;

  friend bool operator==(const DiagnosticSpec&, const DiagnosticSpec&) = default;
};

// The 88 entries in catalogue order.
[[nodiscard]] const std::vector<DiagnosticSpec>& diagnosticCatalog();

// kDiagnosticsByCode and kDiagnosticsByWire: both built on first use from the one list and
// handing out references into it, so the two always agree.
[[nodiscard]] const DiagnosticSpec* diagnosticByCode(DiagnosticCode code);
[[nodiscard]] const DiagnosticSpec* diagnosticByWire(std::string_view wire);

}  // namespace tovik::analysis
