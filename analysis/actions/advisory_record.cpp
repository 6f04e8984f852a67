/*
 * Gives advisory codes their wire names and severities and turns a record into JSON, where file
 * and route appear only when they are set.
 */
#include "analysis/actions/advisory_record.h"

#include "base/json/json.h"

namespace tovik::analysis {

const char* advisoryWireCode(AdvisoryCode code) {
  switch (code) {
    case AdvisoryCode::routeNoScreen: return "route_no_screen";
    case AdvisoryCode::orphanScreen: return "orphan_screen";
    case AdvisoryCode::unreachableRoute: return "unreachable_route";
    case AdvisoryCode::pageWithoutScroller: return "page_without_scroller";
    case AdvisoryCode::collectionNoFixture: return "collection_no_fixture";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new code lacks its case.
  return "route_no_screen";
}

DiagnosticSeverity advisorySeverity(AdvisoryCode code) {
  return code == AdvisoryCode::routeNoScreen || code == AdvisoryCode::orphanScreen ? DiagnosticSeverity::warning
                                                                                    : DiagnosticSeverity::info;
}

base::Json AdvisoryRecord::toJson() const {
  base::Json json = base::Json::object();
  json["severity"] = std::string(severityName(severity));
  json["code"] = advisoryWireCode(code);
  json["message"] = message;
  if (file) json["file"] = *file;
  if (route) json["route"] = *route;
  json["suggestion"] = suggestion;
  return json;
}

}  // namespace tovik::analysis
