#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_severity.h"
#include "analysis/diagnostics/finding_text.h"
#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

// One issue the guest reported, as the panel keeps it until the guest clears it: its file is the
// key it is kept under and its message the text the render errors hold, so that the thousands a
// large document brings cost little beside the problems list's own issues.
struct RuntimeIssueRecord {
  analysis::FindingText message;
  std::int32_t line = 0;
  std::int32_t offset = 0;
  analysis::DiagnosticCode code{};
  analysis::DiagnosticSeverity severity = analysis::DiagnosticSeverity::error;
};

// A catalogued record; an unknown wire code counts as a render error.
RuntimeIssueRecord runtimeIssueRecord(analysis::FindingText message, std::int64_t line,
                                      std::optional<std::int64_t> offset, const std::string& wire);
// The issue a record files under its file's key, sharing the key's and the message's texts.
analysis::TovikIssue runtimeIssueOf(const analysis::FindingText& key, const RuntimeIssueRecord& record);

}  // namespace tovik::editor
