#pragma once

#include <string>

#include "base/async/future.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::editor {

class DiagnosticsHub;
class IssueFixService;

// Ignores an issue with a reason and brings the hub up to date: a new directive line moves the
// file's issues at and below it down one line; otherwise the hub filters its issues through the
// file's directives again. True when a directive line went in.
base::Future<bool> ignoreIssueInHub(const IssueFixService& fixes, DiagnosticsHub& hub, analysis::TovikIssue issue,
                                    std::string reason);

}  // namespace tovik::editor
