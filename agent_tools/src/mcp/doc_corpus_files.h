#pragma once

#include <memory>
#include <string>

#include "agent_tools/src/mcp/documentation_question.h"

namespace tovik::agent_tools {

// Every Markdown document below `folder` (outside tooling folders, no link out), paths relative
// to it; none when there is none.
std::shared_ptr<const DocCorpus> loadMarkdownCorpus(const std::string& folder);

}  // namespace tovik::agent_tools
