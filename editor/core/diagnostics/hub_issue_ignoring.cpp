/*
 * Waits for the ignore to be written, then either shifts the file's issues in the hub or has the
 * hub filter by directives again.
 */
#include "editor/core/diagnostics/hub_issue_ignoring.h"

#include "analysis/diagnostics/tovik_issue.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_fix_service.h"

namespace tovik::editor {

base::Future<bool> ignoreIssueInHub(const IssueFixService& fixes, DiagnosticsHub& hub, analysis::TovikIssue issue,
                                    std::string reason) {
  // survives-wait(hub): the studio's diagnostics hub, kept for the studio's whole run
  const std::string key = issue.key;
  // The issue is moved into this call, so its key had to be copied first for `lineInserted`.
  const std::optional<std::int64_t> line = co_await fixes.ignoreIssue(std::move(issue), std::move(reason));
  if (!line) {
    hub.reapplySuppressions();
    co_return false;
  }
  hub.lineInserted(key, *line);
  co_return true;
}

}  // namespace tovik::editor
