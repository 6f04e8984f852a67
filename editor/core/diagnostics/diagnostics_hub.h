#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/diagnostics/issue_origin.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// "IssueOrigin.analyzer" and so on.
std::string issueOriginText(analysis::IssueOrigin origin);
// "analyzer" and so on.
std::string issueOriginName(analysis::IssueOrigin origin);

// The project-wide store of issues: each origin's issues per file, without those the file's
// ignore directives suppress, de-duplicated across origins and sorted. Notifies only on a
// real change.
class DiagnosticsHub : public quillon::ChangeNotifier {
 public:
  // The current text of a file key, or none.
  using SourceOf = std::function<std::optional<std::string>(const std::string& key)>;

  explicit DiagnosticsHub(SourceOf sourceOf = nullptr);

  void publish(analysis::IssueOrigin origin, const std::string& key,
               std::vector<analysis::TovikIssue> issues);
  void clearOrigin(analysis::IssueOrigin origin, const std::set<std::string>& except = {});
  void lineInserted(const std::string& key, std::int64_t line);
  void reapplySuppressions();

  std::vector<analysis::TovikIssue> all() const;
  // `all` without copies: the stored issues in its order, valid until the hub next changes.
  const std::vector<const analysis::TovikIssue*>& ordered() const;
  std::vector<analysis::TovikIssue> forFile(const std::string& key) const;
  int errorCount() const;
  int warningCount() const;

 private:
  // Files in the order they were first stored.
  using FileIssues = std::vector<std::pair<std::string, std::vector<analysis::TovikIssue>>>;

  std::vector<analysis::TovikIssue> withoutSuppressed(const std::string& key,
                                                      std::vector<analysis::TovikIssue> issues) const;
  // The order and counts are made on the first read after a change, not on every read: the
  // toolbar, status bar and editor each read them after one publish.
  struct Ordering {
    std::vector<const analysis::TovikIssue*> issues;
    int errors = 0;
    int warnings = 0;
  };
  const Ordering& ordering() const;
  void changed();

  SourceOf sourceOf_;
  std::map<analysis::IssueOrigin, FileIssues> byOrigin_;
  mutable std::optional<Ordering> ordering_;
};

}  // namespace tovik::editor
