/*
 * Formats diagnostics and hub issues as short text lines for an agent, cut at one shared limit.
 * When more were found than are shown, a last line tells how many are left, so a result can hold
 * 21 lines. Findings of a single file are filtered and sorted here, whereas hub issues are printed
 * in the order they come in.
 */
#include "editor/core/diagnostics/agent_diagnostic_lines.h"

#include <algorithm>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_severity.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace tovik::editor {

namespace {
constexpr std::size_t kAgentLineLimit = 20;
}

std::vector<std::string> agentDiagnosticLines(const std::vector<analysis::Diagnostic>& diagnostics,
                                              const std::string& path) {
  // Pointers, not copies: a large document has a hundred thousand findings and shows 20.
  std::vector<const analysis::Diagnostic*> kept;
  for (const analysis::Diagnostic& diagnostic : diagnostics) {
    if (!isMlDiagnostic(diagnostic) && (diagnostic.severity == analysis::DiagnosticSeverity::error ||
                                        diagnostic.severity == analysis::DiagnosticSeverity::warning)) {
      kept.push_back(&diagnostic);
    }
  }
  const auto before = [](const analysis::Diagnostic* a, const analysis::Diagnostic* b) {
    if (a->severity != b->severity) return static_cast<int>(a->severity) < static_cast<int>(b->severity);
    return a->range.start.line < b->range.start.line;
  };
  // Taken before the sort, which moves the pointers within the vector but never reallocates it, so
  // this still marks the end of the first 20 afterwards.
  const auto shown = kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), kAgentLineLimit));
  std::stable_sort(kept.begin(), kept.end(), before);
  std::vector<std::string> lines;
  for (auto it = kept.begin(); it != shown; ++it) {
    const analysis::Diagnostic& d = **it;
    lines.push_back(path + ":" + std::to_string(d.range.start.line + 1) + ":" + std::to_string(d.range.start.column) +
                    " " + std::string(analysis::severityName(d.severity)) + " [" + d.code + "] \u2014 " + d.message);
  }
  // Counts only the findings that passed the filter: 27 kept give 20 lines and "7 more".
  if (kept.size() > kAgentLineLimit) {
    lines.push_back("\u2026 and " + std::to_string(kept.size() - kAgentLineLimit) +
                    " more in this file (run tovik_diagnostics for the full list)");
  }
  return lines;
}

namespace {

// `total` is separate from the list's size because the hub overload passes only the first 20
// issues but the count of all. With 20 issues and a total of 50, the last line says 30 more.
std::vector<std::string> issueLinesOf(const std::vector<analysis::TovikIssue>& issues, std::size_t total) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < issues.size() && i < kAgentLineLimit; ++i) {
    const analysis::TovikIssue& issue = issues[i];
    lines.push_back(issue.key + ":" + std::to_string(issue.range.start.line + 1) + ":" +
                    std::to_string(issue.range.start.column) + " " +
                    std::string(analysis::severityName(issue.severity)) + " [" +
                    std::string(analysis::wireCode(issue.code)) + "] \u2014 " + issue.message);
  }
  if (total > kAgentLineLimit) {
    lines.push_back("\u2026 and " + std::to_string(total - kAgentLineLimit) +
                    " more (run tovik_diagnostics for the full list)");
  }
  return lines;
}

}  // namespace

std::vector<std::string> issueLines(const std::vector<analysis::TovikIssue>& issues) {
  return issueLinesOf(issues, issues.size());
}

std::vector<std::string> issueLines(const DiagnosticsHub& hub) {
  return issueLinesOf(hub.first(kAgentLineLimit), hub.issueCount());
}

// Searching back from position 0 tests the prefix only, so a code with "ml:" further in does not
// count.
bool isMlDiagnostic(const analysis::Diagnostic& diagnostic) { return diagnostic.code.rfind("ml:", 0) == 0; }

}  // namespace tovik::editor
