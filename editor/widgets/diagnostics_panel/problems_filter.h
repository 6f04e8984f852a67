#pragma once

// What the problems list shows of the issues it is given: the severity filter (info also shows
// hints), the three count badges over the unfiltered list, the groups by file, and what
// "Fix all" covers.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

// Which severity the problems view shows; none shows every issue.
using ProblemsFilter = std::optional<analysis::DiagnosticSeverity>;

// True when the filter lets the issue through.
bool problemsFilterShows(ProblemsFilter filter, const analysis::TovikIssue& issue);
// The issues the filter lets through, in their order.
std::vector<analysis::TovikIssue> problemsShown(const std::vector<analysis::TovikIssue>& issues,
                                                ProblemsFilter filter);
// How many issues the filter lets through.
int problemsCount(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter);
// The filter after a tap on a severity's badge: the same one clears it.
ProblemsFilter problemsToggled(ProblemsFilter filter, analysis::DiagnosticSeverity severity);

// One count badge of the header: error, warning, info (info and hint).
struct ProblemsBadge {
  analysis::DiagnosticSeverity severity = analysis::DiagnosticSeverity::error;
  int count = 0;
  bool active = false;
  // Another filter is active: drawn at 45 % opacity.
  bool dimmed = false;
  // A badge with nothing to count that is neither active nor dimmed is left out.
  bool visible() const { return count > 0 || active || dimmed; }
  bool operator==(const ProblemsBadge&) const = default;
};
std::vector<ProblemsBadge> problemsBadges(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter);

// The catalogue marks the issue's code as fixable.
bool problemIsFixable(const analysis::TovikIssue& issue);
// The catalogue names data that the issue is about.
bool problemIsRevealable(const analysis::TovikIssue& issue);
// The issues "Fix all (N)" counts: every fixable one, whatever the filter.
int problemsFixableCount(const std::vector<analysis::TovikIssue>& issues);

// One file's issues, keeping their order.
struct ProblemsGroup {
  std::string path;
  std::vector<analysis::TovikIssue> issues;
};
// The groups in ascending order of their paths' UTF-16 code units.
std::vector<ProblemsGroup> problemsGroups(const std::vector<analysis::TovikIssue>& shown);
// One row of the problems list: a group's heading (no issue), or one issue of the group.
struct ProblemsListRow {
  std::size_t group = 0;
  std::optional<std::size_t> issue;
  bool operator==(const ProblemsListRow&) const = default;
};
// Each group's heading followed by its issues, group after group.
std::vector<ProblemsListRow> problemsListRows(const std::vector<ProblemsGroup>& groups);

// The message in Russian when the texts are Russian and the issue has one.
std::string problemMessage(const analysis::TovikIssue& issue, const std::string& locale);
// "Ln 3  [unknown_param]"
std::string problemLocationText(const analysis::TovikIssue& issue);
// "key:line message" with the line counted from 1.
std::string problemRowText(const analysis::TovikIssue& issue, const std::string& locale);

}  // namespace tovik::editor
