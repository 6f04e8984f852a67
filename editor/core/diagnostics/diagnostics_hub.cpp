#include "editor/core/diagnostics/diagnostics_hub.h"

#include <algorithm>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"

namespace tovik::editor {

namespace {

constexpr analysis::IssueOrigin kHubPrecedence[] = {analysis::IssueOrigin::analyzer, analysis::IssueOrigin::runtime,
                                                    analysis::IssueOrigin::screen, analysis::IssueOrigin::advisory,
                                                    analysis::IssueOrigin::model};

std::string hubIdentity(const analysis::TovikIssue& issue) {
  return issue.key + "|" + std::to_string(issue.range.start.line) + "|" + std::string(analysis::wireCode(issue.code));
}

bool hubSameIssues(const std::vector<analysis::TovikIssue>& a, const std::vector<analysis::TovikIssue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].origin != b[i].origin || hubIdentity(a[i]) != hubIdentity(b[i]) || a[i].message != b[i].message) {
      return false;
    }
  }
  return true;
}

template <class Files>
auto hubFind(Files& files, const std::string& key) {
  return std::find_if(files.begin(), files.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

std::string issueOriginName(analysis::IssueOrigin origin) {
  switch (origin) {
    case analysis::IssueOrigin::analyzer: return "analyzer";
    case analysis::IssueOrigin::runtime: return "runtime";
    case analysis::IssueOrigin::screen: return "screen";
    case analysis::IssueOrigin::advisory: return "advisory";
    case analysis::IssueOrigin::model: return "model";
  }
  return "analyzer";
}

std::string issueOriginText(analysis::IssueOrigin origin) { return "IssueOrigin." + issueOriginName(origin); }

DiagnosticsHub::DiagnosticsHub(SourceOf sourceOf) : sourceOf_(std::move(sourceOf)) {}

std::vector<analysis::TovikIssue> DiagnosticsHub::withoutSuppressed(const std::string& key,
                                                                    std::vector<analysis::TovikIssue> issues) const {
  if (issues.empty() || !sourceOf_) return issues;
  const std::optional<std::string> text = sourceOf_(key);
  if (!text) return issues;
  const analysis::DiagnosticSuppressions suppressions = analysis::DiagnosticSuppressions::parse(*text);
  if (suppressions.isEmpty()) return issues;
  std::vector<analysis::TovikIssue> kept;
  for (analysis::TovikIssue& issue : issues) {
    if (!suppressions.suppresses(analysis::wireCode(issue.code), issue.range.start.line)) {
      kept.push_back(std::move(issue));
    }
  }
  return kept;
}

void DiagnosticsHub::publish(analysis::IssueOrigin origin, const std::string& key,
                             std::vector<analysis::TovikIssue> issues) {
  std::vector<analysis::TovikIssue> filtered = withoutSuppressed(key, std::move(issues));
  FileIssues& files = byOrigin_[origin];
  const auto it = hubFind(files, key);
  if (it == files.end()) {
    if (filtered.empty()) {
      if (files.empty()) byOrigin_.erase(origin);
      return;
    }
    files.emplace_back(key, std::move(filtered));
  } else {
    if (hubSameIssues(it->second, filtered)) return;
    if (filtered.empty()) {
      files.erase(it);
      if (files.empty()) byOrigin_.erase(origin);
    } else {
      it->second = std::move(filtered);
    }
  }
  notifyListeners();
}

void DiagnosticsHub::clearOrigin(analysis::IssueOrigin origin, const std::set<std::string>& except) {
  const auto it = byOrigin_.find(origin);
  if (it == byOrigin_.end()) return;
  FileIssues kept;
  for (auto& entry : it->second) {
    if (except.count(entry.first) != 0) kept.push_back(std::move(entry));
  }
  if (kept.size() == it->second.size()) {
    it->second = std::move(kept);
    return;
  }
  if (kept.empty()) {
    byOrigin_.erase(it);
  } else {
    it->second = std::move(kept);
  }
  notifyListeners();
}

void DiagnosticsHub::lineInserted(const std::string& key, std::int64_t line) {
  bool touched = false;
  for (auto& [origin, files] : byOrigin_) {
    const auto it = hubFind(files, key);
    if (it == files.end()) continue;
    touched = true;
    for (analysis::TovikIssue& issue : it->second) {
      if (issue.range.start.line >= line) {
        ++issue.range.start.line;
        ++issue.range.end.line;
      }
    }
  }
  if (touched) notifyListeners();
  reapplySuppressions();
}

void DiagnosticsHub::reapplySuppressions() {
  bool changed = false;
  for (auto originIt = byOrigin_.begin(); originIt != byOrigin_.end();) {
    FileIssues& files = originIt->second;
    for (auto fileIt = files.begin(); fileIt != files.end();) {
      std::vector<analysis::TovikIssue> filtered = withoutSuppressed(fileIt->first, fileIt->second);
      if (filtered.size() == fileIt->second.size()) {
        ++fileIt;
        continue;
      }
      changed = true;
      if (filtered.empty()) {
        fileIt = files.erase(fileIt);
      } else {
        fileIt->second = std::move(filtered);
        ++fileIt;
      }
    }
    originIt = files.empty() ? byOrigin_.erase(originIt) : std::next(originIt);
  }
  if (changed) notifyListeners();
}

std::vector<analysis::TovikIssue> DiagnosticsHub::deduplicated() const {
  std::vector<analysis::TovikIssue> result;
  std::set<std::string> seen;
  for (analysis::IssueOrigin origin : kHubPrecedence) {
    const auto it = byOrigin_.find(origin);
    if (it == byOrigin_.end()) continue;
    std::set<std::string> mine;
    for (const auto& [key, issues] : it->second) {
      for (const analysis::TovikIssue& issue : issues) {
        std::string identity = hubIdentity(issue);
        if (seen.count(identity) == 0) result.push_back(issue);
        mine.insert(std::move(identity));
      }
    }
    seen.insert(mine.begin(), mine.end());
  }
  return result;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::all() const {
  std::vector<analysis::TovikIssue> issues = deduplicated();
  std::stable_sort(issues.begin(), issues.end(), [](const analysis::TovikIssue& a, const analysis::TovikIssue& b) {
    if (a.severity != b.severity) return static_cast<int>(a.severity) < static_cast<int>(b.severity);
    if (a.key != b.key) return a.key < b.key;
    return a.range.start.line < b.range.start.line;
  });
  return issues;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::forFile(const std::string& key) const {
  std::vector<analysis::TovikIssue> issues = all();
  std::erase_if(issues, [&](const analysis::TovikIssue& issue) { return issue.key != key; });
  return issues;
}

int DiagnosticsHub::errorCount() const {
  const auto issues = all();
  return static_cast<int>(std::count_if(issues.begin(), issues.end(), [](const analysis::TovikIssue& issue) {
    return issue.severity == analysis::DiagnosticSeverity::error;
  }));
}

int DiagnosticsHub::warningCount() const {
  const auto issues = all();
  return static_cast<int>(std::count_if(issues.begin(), issues.end(), [](const analysis::TovikIssue& issue) {
    return issue.severity == analysis::DiagnosticSeverity::warning;
  }));
}

}  // namespace tovik::editor
