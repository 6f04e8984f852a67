#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

// Which severity the problems view shows; none shows every issue.
using ProblemsFilter = std::optional<analysis::DiagnosticSeverity>;

// The issues the filter lets through, in their order.
std::vector<analysis::TovikIssue> problemsShown(const std::vector<analysis::TovikIssue>& issues,
                                                ProblemsFilter filter);
int problemsCount(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter);
// "key:line message" with the line counted from 1, the message in Russian for a "ru" locale when
// the issue has one.
std::string problemRowText(const analysis::TovikIssue& issue, const std::string& locale);

}  // namespace tovik::editor
