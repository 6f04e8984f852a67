#pragma once

#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::editor {

// What keeps the project at `root` from opening as written, for the problems list under the key
// "project.json": a project.json that is not JSON or not a valid manifest, or an entry document it
// names that does not exist. Nothing when the file is absent or sound.
std::vector<analysis::TovikIssue> projectManifestIssues(const std::string& root);

}  // namespace tovik::editor
