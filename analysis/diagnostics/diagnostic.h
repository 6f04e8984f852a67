#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_severity.h"
#include "analysis/diagnostics/finding_code.h"
#include "analysis/diagnostics/finding_text.h"
#include "analysis/source/source_range.h"

namespace tovik::analysis {

// One finding. Findings have identity, not value equality, so no comparison is offered. A large
// document has over a hundred thousand, so each is kept small: its texts and code are shared.
struct Diagnostic {
  DiagnosticSeverity severity = DiagnosticSeverity::error;
  SourceRange range;
  FindingText message;
  // The wire code ("unknown_param"): what directives, the catalogue and consumers match on.
  FindingCode code;
  std::optional<FindingText> messageRu;
  // What the finding proposes in place of what was written, as its message's "did you mean" says.
  std::optional<FindingText> suggestion;
  // The values the place accepts, in their order, as the message lists them.
  std::vector<std::string> allowedValues;

  // severity "[" code "] at " range ": " message; the Russian text takes no part.
  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
