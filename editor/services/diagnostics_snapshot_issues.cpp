#include "editor/services/diagnostics_snapshot_issues.h"

#include <string>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace tovik::editor {

namespace {

// The members in their order, each appended once: no member is looked up, and the row's
// storage is taken in one piece.
base::Json snapshotRow(const analysis::TovikIssue& issue) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
  base::Json row = base::Json::object();
  base::Json::object_t& members = row.get_ref<base::Json::object_t&>();
  members.reserve(issue.fixes.empty() ? 8 : 9);
  members.emplace_back("file", issue.key);
  members.emplace_back("line", issue.range.start.line + 1);
  members.emplace_back("column", issue.range.start.column + 1);
  members.emplace_back("code", analysis::wireCode(issue.code));
  members.emplace_back("severity", analysis::severityName(issue.severity));
  members.emplace_back("origin", issueOriginName(issue.origin));
  members.emplace_back("message", issue.message);
  members.emplace_back("fixable", spec != nullptr && spec->fixable);
  if (!issue.fixes.empty()) {
    base::Json titles = base::Json::array();
    for (const analysis::IssueFix& fix : issue.fixes) titles.push_back(fix.title);
    members.emplace_back("fixes", std::move(titles));
  }
  return row;
}

}  // namespace

base::Json diagnosticsSnapshotIssues(const std::vector<analysis::TovikIssue>& issues) {
  std::vector<const analysis::TovikIssue*> pointers;
  pointers.reserve(issues.size());
  for (const analysis::TovikIssue& issue : issues) pointers.push_back(&issue);
  return diagnosticsSnapshotIssues(pointers);
}

base::Json diagnosticsSnapshotIssues(const std::vector<const analysis::TovikIssue*>& issues) {
  base::Json rows = base::Json::array();
  base::Json::array_t& items = rows.get_ref<base::Json::array_t&>();
  items.reserve(issues.size());
  for (const analysis::TovikIssue* issue : issues) items.push_back(snapshotRow(*issue));
  return rows;
}

}  // namespace tovik::editor
