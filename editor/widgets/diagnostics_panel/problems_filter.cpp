#include "editor/widgets/diagnostics_panel/problems_filter.h"

namespace tovik::editor {

std::vector<analysis::TovikIssue> problemsShown(const std::vector<analysis::TovikIssue>& issues,
                                                ProblemsFilter filter) {
  std::vector<analysis::TovikIssue> shown;
  for (const analysis::TovikIssue& issue : issues) {
    if (!filter || issue.severity == *filter) shown.push_back(issue);
  }
  return shown;
}

int problemsCount(const std::vector<analysis::TovikIssue>& issues, ProblemsFilter filter) {
  int count = 0;
  for (const analysis::TovikIssue& issue : issues) count += (!filter || issue.severity == *filter) ? 1 : 0;
  return count;
}

std::string problemRowText(const analysis::TovikIssue& issue, const std::string& locale) {
  const bool russian = locale.rfind("ru", 0) == 0 && issue.messageRu && !issue.messageRu->empty();
  return issue.key + ":" + std::to_string(issue.range.start.line + 1) + " " +
         (russian ? *issue.messageRu : issue.message);
}

}  // namespace tovik::editor
