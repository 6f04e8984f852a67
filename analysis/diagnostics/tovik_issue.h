#pragma once

#include <optional>
#include <string>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/issue_origin.h"
#include "analysis/diagnostics/optional_finding_text.h"
#include "analysis/diagnostics/shared_list.h"

namespace tovik::analysis {

// One fix offered with an issue: the code action's title, shared by the issues that offer it.
struct IssueFix {
  FindingText title;

  friend bool operator==(const IssueFix&, const IssueFix&) = default;
};

// The fixes an issue offers, shared by its copies; most issues offer none.
using IssueFixes = SharedList<IssueFix>;

// A finding of one file with its catalogued code, origin and offered fixes.
// The small fields sit together and the file's key, texts and fixes are shared, one pointer each:
// a large document has over a hundred thousand.
struct TovikIssue {
  FindingText key;
  SourceRange range;
  DiagnosticSeverity severity = DiagnosticSeverity::error;
  IssueOrigin origin = IssueOrigin::analyzer;
  DiagnosticCode code{};
  FindingText message;
  OptionalFindingText messageRu;
  IssueFixes fixes;

  friend bool operator==(const TovikIssue&, const TovikIssue&) = default;

  // Nothing when the finding's wire code is not catalogued.
  [[nodiscard]] static std::optional<TovikIssue> fromDiagnostic(const Diagnostic& diagnostic, FindingText key,
                                                                IssueFixes fixes = {});

  // key ":" line+1 ":" column " " severity " [" wire "]"; the column stays zero-based.
  [[nodiscard]] std::string toString() const;
};

}  // namespace tovik::analysis
