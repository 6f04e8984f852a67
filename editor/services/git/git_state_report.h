#pragma once

#include "base/json/json_fwd.h"

namespace tovik::editor {

class GitSession;

// Puts the "git" part into the studio's state report: the window, branch, changes, the
// history's first commit and the last failure.
void addGitState(base::Json& report, const GitSession& session);

}  // namespace tovik::editor
