#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/actions/advisory_record.h"

namespace tovik::analysis {

enum class AuditedProjectKind { app, website };

// What the auditor is handed about one project. Documents keep the caller's order.
struct ProjectAuditInput {
  std::vector<std::pair<std::string, std::string>> documents;  // project path -> text
  std::vector<std::string> fixturePaths;                       // data/records/*.fixture.json
  AuditedProjectKind kind = AuditedProjectKind::app;
  std::set<std::string> navigationSourceNames;
  std::optional<std::string> recordsSchema;  // data/records/schema.tovik
  std::set<std::string> viewportNames;
  // Set by the caller once the audit is of no use; the audit then ends early with no records.
  std::shared_ptr<const std::atomic<bool>> abandoned;
};

// Finds what no single document shows: routes without a screen, screens without a route,
// routes nothing navigates to, site pages that never scroll, collections shown without data.
class ProjectAuditor {
 public:
  // Collections first, then page scrollers, then routes.
  [[nodiscard]] std::vector<AdvisoryRecord> audit(const ProjectAuditInput& input) const;
};

}  // namespace tovik::analysis
