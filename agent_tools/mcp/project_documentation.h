#pragma once

#include <memory>
#include <string>

namespace tovik::agents {
class DocCorpus;
}  // namespace tovik::agents

namespace tovik::agent_tools {

// Every Markdown file below `folder`, named relative to it; none when the folder is missing.
std::shared_ptr<const agents::DocCorpus> markdownFolderCorpus(const std::string& folder);

}  // namespace tovik::agent_tools
