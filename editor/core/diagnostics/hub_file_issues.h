#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"
#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

// One origin's issues of one file as the problems store keeps them: either issues of its own, or
// an analysis's findings read in place. A large document's analysis has over a hundred thousand
// findings, so they are not held a second time as issues: beside the shared list the store keeps
// only each finding's catalogued code (or that it is no issue) and the lines inserted since, and
// makes an issue when one is read.
//
// An issue is addressed by its position: its index among its own issues, or among the findings.
class HubFileIssues {
 public:
  using Findings = std::shared_ptr<const std::vector<analysis::Diagnostic>>;

  // What the store sorts, matches and compares an issue by, read without making the issue.
  struct Facts {
    const analysis::FindingText& key;
    const analysis::FindingText& message;
    std::int32_t line = 0;
    analysis::DiagnosticCode code{};
    analysis::DiagnosticSeverity severity = analysis::DiagnosticSeverity::error;
    analysis::IssueOrigin origin = analysis::IssueOrigin::analyzer;
  };

  explicit HubFileIssues(std::vector<analysis::TovikIssue> issues);
  // The findings of catalogued codes, without the model's, as analyzer issues of `key`.
  HubFileIssues(Findings findings, analysis::FindingText key);

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  // Whether the issues are read from an analysis's findings, which this store keeps alive.
  [[nodiscard]] bool readsFindings() const { return findings_ != nullptr; }
  [[nodiscard]] const Findings& findings() const { return findings_; }

  // The positions of the issues in their order: from `first()`, by `next`, until `end()`.
  [[nodiscard]] std::uint32_t first() const;
  [[nodiscard]] std::uint32_t next(std::uint32_t position) const;
  [[nodiscard]] std::uint32_t end() const;

  [[nodiscard]] Facts facts(std::uint32_t position) const;
  // The kept issue itself, or null when it is made from a finding on reading.
  [[nodiscard]] const analysis::TovikIssue* stored(std::uint32_t position) const {
    return findings_ ? nullptr : &issues_[position];
  }
  [[nodiscard]] analysis::TovikIssue issue(std::uint32_t position) const;

  // Every issue starting on `line` or below moves one line down.
  void lineInserted(std::int64_t line);
  // Drops what the directives silence; whether anything went.
  bool dropSuppressed(const analysis::DiagnosticSuppressions& suppressions);
  // The same issues as the store tells them apart: origin, file, start line, code and message.
  [[nodiscard]] bool sameAs(const HubFileIssues& other) const;
  // The same issues as issues of their own, no longer reading the findings.
  [[nodiscard]] HubFileIssues owned() const;

 private:
  [[nodiscard]] std::int32_t shiftOf(std::int32_t line) const;

  std::vector<analysis::TovikIssue> issues_;
  Findings findings_;
  analysis::FindingText key_;
  // Per finding: its catalogued code, or kNoIssue for a finding that is no issue (the model's, an
  // uncatalogued code, a silenced one).
  std::vector<analysis::DiagnosticCode> codes_;
  // The findings' start lines from which an issue has moved down one line per entry, sorted: an
  // inserted line is one entry, not a rewrite of every issue below it.
  std::vector<std::int32_t> movedFrom_;
  std::size_t count_ = 0;
};

}  // namespace tovik::editor
