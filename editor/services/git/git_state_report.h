#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::editor {

class GitSession;

// The studio's state report (JSON text) with a "git" part: the window, branch, changes, the
// history's first commit and the last failure.
std::string withGitState(const std::string& report, const GitSession& session);
// The same "git" part put into a report object that is still being made.
void addGitState(base::Json& report, const GitSession& session);

}  // namespace tovik::editor
