/*
 * Packs a reported issue into a compact record, looking up its code and severity by wire name, and
 * later expands that record into a full issue under its file's key.
 */
#include "editor/preview/panel/runtime_issue_record.h"

#include "analysis/diagnostics/diagnostic_catalog.h"

namespace tovik::editor {

RuntimeIssueRecord runtimeIssueRecord(analysis::FindingText message, std::int64_t line,
                                      std::optional<std::int64_t> offset, const std::string& wire) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire(wire);
  // The fallback code has to stay in the catalogue, since `spec` is read below without another
  // check.
  if (!spec) spec = analysis::diagnosticByCode(analysis::DiagnosticCode::renderThrew);
  // A missing offset is stored as 0, so afterwards it reads like an issue at the start of the
  // text.
  return RuntimeIssueRecord{std::move(message), static_cast<std::int32_t>(line),
                            static_cast<std::int32_t>(offset.value_or(0)), spec->code, spec->severity};
}

analysis::TovikIssue runtimeIssueOf(const analysis::FindingText& key, const RuntimeIssueRecord& record) {
  const analysis::SourceLocation at{record.offset, record.line, 0};
  analysis::TovikIssue issue;
  issue.key = key;
  issue.range = {at, at};
  issue.severity = record.severity;
  issue.code = record.code;
  issue.message = record.message;
  issue.origin = analysis::IssueOrigin::runtime;
  return issue;
}

}  // namespace tovik::editor
