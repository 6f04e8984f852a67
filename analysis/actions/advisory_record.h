#pragma once

#include <optional>
#include <string>

#include "analysis/diagnostics/diagnostic_severity.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

enum class AdvisoryCode { routeNoScreen, orphanScreen, unreachableRoute, pageWithoutScroller, collectionNoFixture };

[[nodiscard]] const char* advisoryWireCode(AdvisoryCode code);
[[nodiscard]] DiagnosticSeverity advisorySeverity(AdvisoryCode code);

// A problem that no single document shows, found across a whole project.
struct AdvisoryRecord {
  DiagnosticSeverity severity = DiagnosticSeverity::info;
  AdvisoryCode code = AdvisoryCode::routeNoScreen;
  std::string message;
  std::optional<std::string> file;
  std::optional<std::string> route;
  std::string suggestion;
  std::string messageRu;  // the problem and the suggestion in one

  friend bool operator==(const AdvisoryRecord&, const AdvisoryRecord&) = default;

  // The Russian text stays out of it.
  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
