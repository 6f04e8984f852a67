#pragma once

#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_severity.h"
#include "analysis/diagnostics/finding_code.h"
#include "analysis/diagnostics/finding_text.h"
#include "analysis/diagnostics/optional_finding_text.h"
#include "analysis/diagnostics/shared_list.h"
#include "analysis/source/source_range.h"

namespace tovik::analysis {

// One finding. Findings have identity, not value equality, so no comparison is offered. A large
// document has over a hundred thousand, so each is kept small: its texts, code and lists are
// shared, each one pointer wide.
struct Diagnostic {
  DiagnosticSeverity severity = DiagnosticSeverity::error;
  SourceRange range;
  FindingText message;
  // The wire code ("unknown_param"): what directives, the catalogue and consumers match on.
  FindingCode code;
  OptionalFindingText messageRu;
  // What the finding proposes in place of what was written, as its message's "did you mean" says.
  OptionalFindingText suggestion;
  // The values the place accepts, in their order, as the message lists them.
  SharedList<std::string> allowedValues;

  // severity "[" code "] at " range ": " message; the Russian text takes no part.
  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
