/*
 * Derives what the problems list draws from a plain vector of issues, without keeping any state.
 * `problemsFilterShows` is the one test behind both the filtered list and the badge counts, so the
 * two agree. Filtered issues are then grouped by file, and the groups are flattened into rows that
 * refer back to them by index.
 */
#include "editor/widgets/diagnostics_panel/problems_filter.h"

#include <algorithm>
#include <map>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "base/text/utf8.h"

namespace tovik::editor {

using analysis::DiagnosticSeverity;

bool problemsFilterShows(ProblemsFilter filter, const analysis::TovikIssue& issue) {
  if (!filter) return true;
  if (*filter == DiagnosticSeverity::info)
    return issue.severity == DiagnosticSeverity::info || issue.severity == DiagnosticSeverity::hint;
  return issue.severity == *filter;
}

std::vector<analysis::TovikIssue> problemsShown(const std::vector<analysis::TovikIssue>& issues,
                                                ProblemsFilter filter) {
  std::vector<analysis::TovikIssue> shown;
  for (const analysis::TovikIssue& issue : issues) {
    if (problemsFilterShows(filter, issue)) shown.push_back(issue);
  }
  return shown;
}

int problemsCount(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter) {
  return int(std::count_if(issues.begin(), issues.end(),
                           [&](const analysis::TovikIssue& issue) { return problemsFilterShows(filter, issue); }));
}

ProblemsFilter problemsToggled(ProblemsFilter filter, DiagnosticSeverity severity) {
  // An empty filter equals no severity, so the first tap on a badge sets the filter.
  if (filter == severity) return std::nullopt;
  return severity;
}

std::vector<ProblemsBadge> problemsBadges(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter) {
  std::vector<ProblemsBadge> badges;
  // Hints get no badge of their own: passing info as the filter counts them there, so one info and
  // two hints show as 3.
  for (DiagnosticSeverity severity : {DiagnosticSeverity::error, DiagnosticSeverity::warning, DiagnosticSeverity::info}) {
    const bool active = filter == severity;
    badges.push_back({severity, problemsCount(issues, severity), active, filter.has_value() && !active});
  }
  return badges;
}

bool problemIsFixable(const analysis::TovikIssue& issue) {
  // The lookup gives null for a code the catalogue lacks, and such an issue counts as not fixable.
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
  return spec && spec->fixable;
}

bool problemIsRevealable(const analysis::TovikIssue& issue) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(issue.code);
  return spec && spec->reveal.has_value();
}

int problemsFixableCount(const std::vector<analysis::TovikIssue>& issues) {
  return int(std::count_if(issues.begin(), issues.end(), problemIsFixable));
}

std::vector<ProblemsGroup> problemsGroups(const std::vector<analysis::TovikIssue>& shown) {
  std::map<std::u16string, ProblemsGroup> byPath;
  for (const analysis::TovikIssue& issue : shown) {
    // The UTF-16 key matters beyond the basic plane: U+1F600 starts with the unit D83D and sorts
    // before U+FF5E, while UTF-8 bytes would put it after.
    ProblemsGroup& group = byPath[base::toUtf16(issue.key)];
    group.path = issue.key;
    group.issues.push_back(issue);
  }
  std::vector<ProblemsGroup> groups;
  for (auto& [key, group] : byPath) groups.push_back(std::move(group));
  return groups;
}

std::vector<ProblemsListRow> problemsListRows(const std::vector<ProblemsGroup>& groups) {
  std::vector<ProblemsListRow> rows;
  for (std::size_t group = 0; group < groups.size(); ++group) {
    // Rows hold positions, so they are valid only with the same `groups`. Groups of two and one
    // issues give (0, none), (0, 0), (0, 1), (1, none), (1, 0).
    rows.push_back({group, std::nullopt});
    for (std::size_t issue = 0; issue < groups[group].issues.size(); ++issue) rows.push_back({group, issue});
  }
  return rows;
}

std::string problemMessage(const analysis::TovikIssue& issue, const std::string& locale) {
  // `rfind` with position 0 is a prefix test, so "ru" and "ru-RU" both pass. A missing or empty
  // translation falls back to `message`.
  const bool russian = locale.rfind("ru", 0) == 0 && issue.messageRu && !issue.messageRu->empty();
  return russian ? *issue.messageRu : issue.message;
}

std::string problemLocationText(const analysis::TovikIssue& issue) {
  return "Ln " + std::to_string(issue.range.start.line + 1) + "  [" + std::string(analysis::wireCode(issue.code)) + "]";
}

std::string problemRowText(const analysis::TovikIssue& issue, const std::string& locale) {
  return issue.key + ":" + std::to_string(issue.range.start.line + 1) + " " + problemMessage(issue, locale);
}

}  // namespace tovik::editor
