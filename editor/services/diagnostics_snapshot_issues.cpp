/*
 * Turns analysis issues into the flat rows that agents receive. All three overloads end in
 * snapshotRow and keep the order of their source.
 */
#include "editor/services/diagnostics_snapshot_issues.h"

#include <string>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace tovik::editor {

namespace {

agent_tools::DiagnosticRow snapshotRow(const analysis::TovikIssue& issue) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
  agent_tools::DiagnosticRow row;
  row.file = issue.key;
  row.line = issue.range.start.line + 1;
  row.column = issue.range.start.column + 1;
  row.code = analysis::wireCode(issue.code);
  row.severity = analysis::severityName(issue.severity);
  row.origin = issueOriginName(issue.origin);
  row.message = issue.message;
  // The catalogue lookup can come back null for a code; such an issue counts as not fixable,
  // although its own fixes are still listed.
  row.fixable = spec != nullptr && spec->fixable;
  row.fixes.reserve(issue.fixes.size());
  for (const analysis::IssueFix& fix : issue.fixes) row.fixes.push_back(fix.title);
  return row;
}

}  // namespace

// The pointers refer into the caller's vector, which outlives this call; the rows copy what they
// need.
std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(const std::vector<analysis::TovikIssue>& issues) {
  std::vector<const analysis::TovikIssue*> pointers;
  pointers.reserve(issues.size());
  for (const analysis::TovikIssue& issue : issues) pointers.push_back(&issue);
  return diagnosticsSnapshotIssues(pointers);
}

// Each pointer is dereferenced unchecked, so none may be null.
std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(
    const std::vector<const analysis::TovikIssue*>& issues) {
  std::vector<agent_tools::DiagnosticRow> rows;
  rows.reserve(issues.size());
  for (const analysis::TovikIssue* issue : issues) rows.push_back(snapshotRow(*issue));
  return rows;
}

std::vector<agent_tools::DiagnosticRow> diagnosticsSnapshotIssues(const DiagnosticsHub& hub) {
  std::vector<agent_tools::DiagnosticRow> rows;
  // The count serves only to reserve space; the rows come from the walk.
  rows.reserve(hub.issueCount());
  hub.forEachOrdered([&](const analysis::TovikIssue& issue) { rows.push_back(snapshotRow(issue)); });
  return rows;
}

}  // namespace tovik::editor
