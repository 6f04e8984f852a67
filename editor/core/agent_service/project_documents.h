#pragma once

// The project's documents for the issue fixes: the agent tools' project content, under the
// editor's names.

#include "agent_tools/mcp/project_content.h"

namespace tovik::editor {

using agent_tools::loadProjectContents;
using agent_tools::ProjectDocuments;
using agent_tools::projectImportLoader;
using agent_tools::tovikStem;
using agent_tools::writeTovikFile;

}  // namespace tovik::editor
