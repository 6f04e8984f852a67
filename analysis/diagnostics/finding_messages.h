#pragma once

// A finding's message in English and in Russian, as an analyser's table of messages gives it.

#include <string>
#include <utility>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

struct FindingMessages {
  std::string english;
  std::string russian;
};

// The finding of that code with these messages.
[[nodiscard]] inline Diagnostic diagnosticWithMessages(DiagnosticSeverity severity, SourceRange range,
                                                       FindingCode code, FindingMessages messages) {
  return Diagnostic{severity, range, std::move(messages.english), std::move(code),
                    std::move(messages.russian)};
}

}  // namespace tovik::analysis
