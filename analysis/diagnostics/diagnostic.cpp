#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

std::string Diagnostic::toString() const {
  return std::string(severityName(severity)) + "[" + code + "] at " + range.toString() + ": " + message;
}

}  // namespace tovik::analysis
