/*
 * Serves one file's issues through positions, whether they are held as issues or read from a
 * shared list of findings. In the second case the list is never modified: silencing a finding
 * overwrites its entry in `codes_`, and an inserted line adds an entry to `movedFrom_`. Readers
 * walk `first`, `next` and `end`, which step over silenced entries, and `facts` and `issue` add
 * the line shift as they read. `count_` has to follow each change to `codes_` or `issues_`, since
 * `size` and `sameAs` rely on it.
 */
#include "editor/core/diagnostics/hub_file_issues.h"

#include <algorithm>
#include <limits>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"

namespace tovik::editor {

namespace {

// Marks a slot as no issue; a catalogued code with this same value would be skipped as well.
constexpr auto kNoIssue = static_cast<analysis::DiagnosticCode>(std::numeric_limits<std::uint16_t>::max());

analysis::DiagnosticCode hubCodeOf(const analysis::Diagnostic& finding) {
  if (isMlDiagnostic(finding)) return kNoIssue;
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire(finding.code);
  return spec == nullptr ? kNoIssue : spec->code;
}

bool sameFacts(const HubFileIssues::Facts& a, const HubFileIssues::Facts& b) {
  return a.origin == b.origin && a.line == b.line && a.code == b.code && a.key == b.key &&
         a.message == b.message;
}

}  // namespace

HubFileIssues::HubFileIssues(std::vector<analysis::TovikIssue> issues)
    : issues_(std::move(issues)), count_(issues_.size()) {}

HubFileIssues::HubFileIssues(Findings findings, analysis::FindingText key)
    : findings_(std::move(findings)), key_(std::move(key)) {
  // No analysis: no issues, and nothing to keep alive.
  if (!findings_) return;
  // One code per finding, index for index, so a position addresses both lists; a finding that is
  // no issue keeps its slot.
  codes_.reserve(findings_->size());
  for (const analysis::Diagnostic& finding : *findings_) {
    codes_.push_back(hubCodeOf(finding));
    if (codes_.back() != kNoIssue) ++count_;
  }
}

// With no issues left this equals `end()`, so a walk ends at once.
std::uint32_t HubFileIssues::first() const {
  if (!findings_ || codes_.empty() || codes_.front() != kNoIssue) return 0;
  return next(0);
}

std::uint32_t HubFileIssues::next(std::uint32_t position) const {
  ++position;
  if (findings_)
    while (position < codes_.size() && codes_[position] == kNoIssue) ++position;
  return position;
}

std::uint32_t HubFileIssues::end() const {
  return static_cast<std::uint32_t>(findings_ ? codes_.size() : issues_.size());
}

std::int32_t HubFileIssues::shiftOf(std::int32_t line) const {
  if (movedFrom_.empty()) return 0;
  return static_cast<std::int32_t>(std::upper_bound(movedFrom_.begin(), movedFrom_.end(), line) -
                                   movedFrom_.begin());
}

// The key and message are references into this store or its findings, so the result must not
// outlive them or a change to the issues.
HubFileIssues::Facts HubFileIssues::facts(std::uint32_t position) const {
  if (!findings_) {
    const analysis::TovikIssue& issue = issues_[position];
    return {issue.key, issue.message, issue.range.start.line, issue.code, issue.severity, issue.origin};
  }
  const analysis::Diagnostic& finding = (*findings_)[position];
  const std::int32_t line = finding.range.start.line;
  return {key_,
          finding.message,
          line + shiftOf(line),
          codes_[position],
          finding.severity,
          analysis::IssueOrigin::analyzer};
}

analysis::TovikIssue HubFileIssues::issue(std::uint32_t position) const {
  if (!findings_) return issues_[position];
  const analysis::Diagnostic& finding = (*findings_)[position];
  analysis::SourceRange range = finding.range;
  // The end moves by the start's shift, so a range keeps its height even when a line went in
  // inside it.
  const std::int32_t shift = shiftOf(range.start.line);
  range.start.line += shift;
  range.end.line += shift;
  return analysis::TovikIssue{key_,
                              range,
                              finding.severity,
                              analysis::IssueOrigin::analyzer,
                              codes_[position],
                              finding.message,
                              finding.messageRu,
                              {}};
}

void HubFileIssues::lineInserted(std::int64_t line) {
  if (!findings_) {
    for (analysis::TovikIssue& issue : issues_) {
      if (issue.range.start.line >= line) {
        ++issue.range.start.line;
        ++issue.range.end.line;
      }
    }
    return;
  }
  // The first finding line that now stands on `line` or below: between two entries the findings
  // have moved down by the entries before, so that line is the later of the span's start and
  // `line` less those moves.
  const std::size_t moves = movedFrom_.size();
  std::int64_t from = line;
  for (std::size_t span = 0; span <= moves; ++span) {
    const std::int64_t low = span == 0 ? std::numeric_limits<std::int64_t>::min() : movedFrom_[span - 1];
    const std::int64_t high = span == moves ? std::numeric_limits<std::int64_t>::max() : movedFrom_[span];
    from = std::max(low, line - static_cast<std::int64_t>(span));
    if (from < high) break;
  }
  // No finding can start beyond the 32-bit range, so nothing would move.
  if (from > std::numeric_limits<std::int32_t>::max()) return;
  const auto entry =
      static_cast<std::int32_t>(std::max<std::int64_t>(from, std::numeric_limits<std::int32_t>::min()));
  // Equal entries are kept, as each one counts for a line: two insertions at 10 leave 10 twice and
  // move that finding to 12.
  movedFrom_.insert(std::upper_bound(movedFrom_.begin(), movedFrom_.end(), entry), entry);
}

bool HubFileIssues::dropSuppressed(const analysis::DiagnosticSuppressions& suppressions) {
  const std::size_t before = count_;
  if (!findings_) {
    std::erase_if(issues_, [&](const analysis::TovikIssue& issue) {
      return suppressions.suppresses(analysis::wireCode(issue.code), issue.range.start.line);
    });
    count_ = issues_.size();
    if (count_ != before) issues_.shrink_to_fit();
    return count_ != before;
  }
  for (std::uint32_t position = first(); position < end(); position = next(position)) {
    const Facts issue = facts(position);
    // Directives are matched against the moved line, so insertions must be recorded before this
    // runs.
    if (suppressions.suppresses(analysis::wireCode(issue.code), issue.line)) {
      // The code is overwritten for good: later directives can silence more findings but not bring
      // this one back.
      codes_[position] = kNoIssue;
      --count_;
    }
  }
  return count_ != before;
}

bool HubFileIssues::sameAs(const HubFileIssues& other) const {
  // Equal counts let both walks advance together without `theirs` running out first; the same
  // issues in another order compare as different.
  if (count_ != other.count_) return false;
  std::uint32_t theirs = other.first();
  for (std::uint32_t mine = first(); mine < end(); mine = next(mine), theirs = other.next(theirs))
    if (!sameFacts(facts(mine), other.facts(theirs))) return false;
  return true;
}

HubFileIssues HubFileIssues::owned() const {
  if (!findings_) return *this;
  std::vector<analysis::TovikIssue> issues;
  issues.reserve(count_);
  // `issue` writes the shifted lines into the copies, so the result starts with no moves of its
  // own.
  for (std::uint32_t position = first(); position < end(); position = next(position))
    issues.push_back(issue(position));
  return HubFileIssues(std::move(issues));
}

}  // namespace tovik::editor
