/*
 * Runs the checks over a model and renders what is left as a short text report. Findings pass
 * through the cascade rule, are merged into groups by code and place, sorted, and printed one line
 * per group. Groups only point at the findings they stand for, so the finding list has to outlive
 * them.
 */
#include "agent_tools/vision/findings_report.h"

#include <algorithm>
#include <map>

#include "agent_tools/vision/screen_checks.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {
namespace {

constexpr std::size_t kShownGroups = 20;

// Points at the first finding with its key; later ones only raise the count, so the printed id and
// message are the first one's.
struct FindingGroup {
  const Finding* finding;
  int count;
};

std::string findingKey(const Finding& finding) {
  if (finding.node.sourceFile && finding.node.sourceOffset)
    return finding.code + "@" + *finding.node.sourceFile + ":" + std::to_string(*finding.node.sourceOffset);
  return finding.code + "#" + std::to_string(finding.node.id);
}

std::vector<FindingGroup> groupFindings(const std::vector<Finding>& findings) {
  std::vector<FindingGroup> groups;
  std::map<std::string, std::size_t> byKey;
  for (const Finding& finding : findings) {
    // For a known key emplace changes nothing and returns the stored index; for a new one it
    // stores the index the next push_back will fill.
    const auto [at, added] = byKey.emplace(findingKey(finding), groups.size());
    if (added) {
      groups.push_back({&finding, 1});
    } else {
      ++groups[at->second].count;
    }
  }
  // Sorting has to wait until all are counted, because byKey holds positions in the unsorted
  // vector.
  std::stable_sort(groups.begin(), groups.end(), [](const FindingGroup& a, const FindingGroup& b) {
    const Finding& x = *a.finding;
    const Finding& y = *b.finding;
    if (x.severity != y.severity) return x.severity < y.severity;
    if (x.code != y.code) return x.code < y.code;
    return x.node.id < y.node.id;
  });
  return groups;
}

std::string relativeToRoot(const std::string& path, const std::optional<std::string>& root) {
  if (!root || root->empty()) return path;
  // The closing slash stops root "/work" from matching "/workshop/a.tovik".
  const std::string prefix = root->back() == '/' ? *root : *root + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

char severityLetter(DiagnosticSeverity severity) {
  switch (severity) {
    case DiagnosticSeverity::error:
      return 'E';
    case DiagnosticSeverity::warning:
      return 'W';
    default:
      return 'I';
  }
}

std::string groupLine(const FindingGroup& group, const std::optional<std::string>& root) {
  const Finding& finding = *group.finding;
  std::string line = std::string(1, severityLetter(finding.severity)) + " " + finding.code + " e" +
                     std::to_string(finding.node.id) + " · " + finding.message;
  if (finding.node.sourceFile) line += " · " + relativeToRoot(*finding.node.sourceFile, root);
  if (group.count > 1) line += " ×" + std::to_string(group.count);
  return line;
}

}  // namespace

std::string checkScreen(const ScreenModel& model, const std::optional<std::string>& workspaceRoot) {
  // Suppression comes before grouping because it judges each node by its ancestors, and a group
  // keeps only its first node.
  return renderFindings(suppressCascade(model, runScreenChecks(model)), workspaceRoot);
}

std::string renderFindings(const std::vector<Finding>& findings, const std::optional<std::string>& workspaceRoot) {
  if (findings.empty()) return "Проблем не найдено.";
  const std::vector<FindingGroup> groups = groupFindings(findings);
  std::string text = "## Screen check — " + std::to_string(groups.size()) + (groups.size() == 1 ? " finding" : " findings") + "\n\n";
  for (std::size_t i = 0; i < groups.size() && i < kShownGroups; ++i) text += groupLine(groups[i], workspaceRoot) + "\n";
  // 23 groups give 20 lines and then "…and 3 more".
  if (groups.size() > kShownGroups)
    text += "\n…and " + std::to_string(groups.size() - kShownGroups) + " more, same shape.\n";
  return std::string(base::trimEnd(text));
}

}  // namespace tovik::agent_tools
