#pragma once

#include <string>
#include <vector>

#include "agent_tools/studio/studio_projects.h"
#include "base/async/future.h"

namespace tovik::editor {

// The macros the entry document can use, its own and those its imports bring, sorted by name:
// one row each. Imports are read only from inside the project folder.
base::Future<std::vector<agent_tools::ProjectMacroRow>> projectMacroRows(std::string projectRoot,
                                                                         std::string entryPath,
                                                                         std::string entryText);

}  // namespace tovik::editor
