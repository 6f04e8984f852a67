#pragma once

#include <string>

namespace tovik::editor {

class GitSession;

// The studio's state report (JSON text) with a "git" part: the window, branch, changes, the
// history's first commit and the last failure.
std::string withGitState(const std::string& report, const GitSession& session);

}  // namespace tovik::editor
