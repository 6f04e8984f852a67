#include "editor/services/diagnostics_snapshot_issues.h"

#include <string>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace tovik::editor {

base::Json diagnosticsSnapshotIssues(const std::vector<analysis::TovikIssue>& issues) {
  base::Json rows = base::Json::array();
  for (const analysis::TovikIssue& issue : issues) {
    const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
    base::Json row = base::Json::object();
    row["file"] = issue.key;
    row["line"] = issue.range.start.line + 1;
    row["column"] = issue.range.start.column + 1;
    row["code"] = std::string(analysis::wireCode(issue.code));
    row["severity"] = std::string(analysis::severityName(issue.severity));
    row["origin"] = issueOriginName(issue.origin);
    row["message"] = issue.message;
    row["fixable"] = spec != nullptr && spec->fixable;
    if (!issue.fixes.empty()) {
      base::Json titles = base::Json::array();
      for (const analysis::IssueFix& fix : issue.fixes) titles.push_back(fix.title);
      row["fixes"] = std::move(titles);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tovik::editor
