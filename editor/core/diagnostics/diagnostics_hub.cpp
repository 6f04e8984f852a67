#include "editor/core/diagnostics/diagnostics_hub.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"

namespace tovik::editor {

namespace {

constexpr analysis::IssueOrigin kHubPrecedence[] = {
    analysis::IssueOrigin::analyzer, analysis::IssueOrigin::runtime, analysis::IssueOrigin::screen,
    analysis::IssueOrigin::advisory, analysis::IssueOrigin::model};

std::string hubIdentity(const analysis::TovikIssue& issue) {
  return issue.key + "|" + std::to_string(issue.range.start.line) + "|" +
         std::string(analysis::wireCode(issue.code));
}

bool hubSameIssues(const std::vector<analysis::TovikIssue>& a, const std::vector<analysis::TovikIssue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].origin != b[i].origin || hubIdentity(a[i]) != hubIdentity(b[i]) ||
        a[i].message != b[i].message) {
      return false;
    }
  }
  return true;
}

// An issue's identity (file, start line, code) in numbers: the file as its key's rank among the
// stored keys, the code as itself (each code has its own wire text).
struct HubIdentity {
  std::uint32_t file = 0;
  std::uint32_t code = 0;
  std::int64_t line = 0;
  auto operator<=>(const HubIdentity&) const = default;
};

// A kept issue with what `all` sorts it by.
struct HubEntry {
  int severity = 0;
  std::uint32_t file = 0;
  std::int64_t line = 0;
  const analysis::TovikIssue* issue = nullptr;
};

// Every stored key's rank in text order, so sorting and matching never compare key texts.
template <class ByOrigin>
std::unordered_map<std::string_view, std::uint32_t> hubKeyRanks(const ByOrigin& byOrigin) {
  std::vector<std::string_view> keys;
  for (const auto& [origin, files] : byOrigin)
    for (const auto& [key, issues] : files) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::unordered_map<std::string_view, std::uint32_t> ranks;
  ranks.reserve(keys.size());
  for (std::size_t rank = 0; rank < keys.size(); ++rank)
    ranks.emplace(keys[rank], static_cast<std::uint32_t>(rank));
  return ranks;
}

// An origin's identities join the seen ones only once the origin is done, so duplicates within
// one origin are all kept.
template <class ByOrigin>
std::vector<HubEntry> hubDeduplicated(const ByOrigin& byOrigin) {
  const std::unordered_map<std::string_view, std::uint32_t> ranks = hubKeyRanks(byOrigin);
  std::size_t stored = 0;
  for (const auto& [origin, files] : byOrigin)
    for (const auto& [key, issues] : files) stored += issues.size();
  std::vector<HubEntry> result;
  result.reserve(stored);
  std::vector<HubIdentity> seen;
  seen.reserve(stored);
  std::vector<HubIdentity> mine;
  for (analysis::IssueOrigin origin : kHubPrecedence) {
    const auto it = byOrigin.find(origin);
    if (it == byOrigin.end()) continue;
    mine.clear();
    for (const auto& [key, issues] : it->second) {
      const std::uint32_t file = ranks.at(key);
      for (const analysis::TovikIssue& issue : issues) {
        const HubIdentity identity{file, static_cast<std::uint32_t>(issue.code), issue.range.start.line};
        if (!std::binary_search(seen.begin(), seen.end(), identity))
          result.push_back({static_cast<int>(issue.severity), file, issue.range.start.line, &issue});
        mine.push_back(identity);
      }
    }
    std::sort(mine.begin(), mine.end());
    const auto middle = static_cast<std::ptrdiff_t>(seen.size());
    seen.insert(seen.end(), mine.begin(), mine.end());
    std::inplace_merge(seen.begin(), seen.begin() + middle, seen.end());
  }
  return result;
}

template <class Files>
auto hubFind(Files& files, const std::string& key) {
  return std::find_if(files.begin(), files.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

std::string issueOriginName(analysis::IssueOrigin origin) {
  switch (origin) {
    case analysis::IssueOrigin::analyzer:
      return "analyzer";
    case analysis::IssueOrigin::runtime:
      return "runtime";
    case analysis::IssueOrigin::screen:
      return "screen";
    case analysis::IssueOrigin::advisory:
      return "advisory";
    case analysis::IssueOrigin::model:
      return "model";
  }
  return "analyzer";
}

std::string issueOriginText(analysis::IssueOrigin origin) { return "IssueOrigin." + issueOriginName(origin); }

DiagnosticsHub::DiagnosticsHub(SourceOf sourceOf) : sourceOf_(std::move(sourceOf)) {}

std::vector<analysis::TovikIssue> DiagnosticsHub::withoutSuppressed(
    const std::string& key, std::vector<analysis::TovikIssue> issues) const {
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
  // Kept until the file's next findings: a large document's list is not kept at twice its size.
  filtered.shrink_to_fit();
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
  changed();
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
    ordering_.reset();
    return;
  }
  if (kept.empty()) {
    byOrigin_.erase(it);
  } else {
    it->second = std::move(kept);
  }
  changed();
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
  if (touched) changed();
  reapplySuppressions();
}

void DiagnosticsHub::reapplySuppressions() {
  bool dropped = false;
  for (auto originIt = byOrigin_.begin(); originIt != byOrigin_.end();) {
    FileIssues& files = originIt->second;
    for (auto fileIt = files.begin(); fileIt != files.end();) {
      std::vector<analysis::TovikIssue> filtered = withoutSuppressed(fileIt->first, fileIt->second);
      if (filtered.size() == fileIt->second.size()) {
        ++fileIt;
        continue;
      }
      dropped = true;
      if (filtered.empty()) {
        fileIt = files.erase(fileIt);
      } else {
        fileIt->second = std::move(filtered);
        ++fileIt;
      }
    }
    originIt = files.empty() ? byOrigin_.erase(originIt) : std::next(originIt);
  }
  if (dropped) changed();
}

void DiagnosticsHub::changed() {
  ordering_.reset();
  notifyListeners();
}

const DiagnosticsHub::Ordering& DiagnosticsHub::ordering() const {
  if (ordering_) return *ordering_;
  std::vector<HubEntry> entries = hubDeduplicated(byOrigin_);
  std::stable_sort(entries.begin(), entries.end(), [](const HubEntry& a, const HubEntry& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    if (a.file != b.file) return a.file < b.file;
    return a.line < b.line;
  });
  Ordering ordering;
  ordering.issues.reserve(entries.size());
  for (const HubEntry& entry : entries) {
    ordering.issues.push_back(entry.issue);
    if (entry.issue->severity == analysis::DiagnosticSeverity::error) ++ordering.errors;
    if (entry.issue->severity == analysis::DiagnosticSeverity::warning) ++ordering.warnings;
  }
  ordering_ = std::move(ordering);
  return *ordering_;
}

const std::vector<const analysis::TovikIssue*>& DiagnosticsHub::ordered() const { return ordering().issues; }

std::vector<analysis::TovikIssue> DiagnosticsHub::all() const {
  const std::vector<const analysis::TovikIssue*> order = ordered();
  std::vector<analysis::TovikIssue> issues;
  issues.reserve(order.size());
  for (const analysis::TovikIssue* issue : order) issues.push_back(*issue);
  return issues;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::forFile(const std::string& key) const {
  std::vector<analysis::TovikIssue> issues;
  for (const analysis::TovikIssue* issue : ordered())
    if (issue->key == key) issues.push_back(*issue);
  return issues;
}

int DiagnosticsHub::errorCount() const { return ordering().errors; }

int DiagnosticsHub::warningCount() const { return ordering().warnings; }

}  // namespace tovik::editor
